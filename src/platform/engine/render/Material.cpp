/*
 * Combines a shader, named values and a render queue, made in code or from a JSON document.
 * FromDocument settles the shader, then the name and queue, then passes each property to
 * SetFromDocument, which chooses the setter by the JSON type. Structural mistakes give null, while
 * a missing shader or texture only logs a warning.
 */
#include "platform/engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "platform/engine/JsonNumber.h"
#include "platform/engine/Log.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> s) : shader(std::move(s)) {
    if (shader) name = shader->name;
}

Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}

int Material::renderQueue() const {
    // Zero is a real override; a negative number means none. Without a shader the queue is
    // Geometry.
    if (renderQueueOverride >= 0) return renderQueueOverride;
    return shader ? shader->renderQueue() : RenderQueue::Geometry;
}

namespace {

// Sets one property from its document value; false when the value has no meaning.
bool SetFromDocument(Material& m, const std::string& property, const nlohmann::ordered_json& v, AssetSource* assets) {
    if (v.is_number()) {
        const auto number = FloatOf(v);
        if (number) m.SetFloat(property, *number);
        return number.has_value();
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        Vector4 vector(0);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const auto number = FloatOf(v[i]);
            if (!number) return false;
            vector[static_cast<int>(i)] = *number;
        }
        // Three numbers leave w at 1, so [1, 0, 0] is stored as (1, 0, 0, 1).
        if (v.size() == 3) vector.w = 1;
        m.SetVector(property, vector);
        return true;
    }
    if (!v.is_string()) return false;
    const std::string text = v.get<std::string>();
    if (text.starts_with("#")) {
        const auto color = Color::Parse(text);
        if (color) m.SetColor(property, *color);
        return color.has_value();
    }
    // A null asset source and an asset that is not a Texture both end up as null here, and so as
    // the warning.
    auto texture = assets ? std::dynamic_pointer_cast<Texture>(assets->FindAsset(text, "Texture")) : nullptr;
    if (!texture) LogWarning("material '" + m.name + "': no texture '" + text + "' for " + property);
    else m.SetTexture(property, std::move(texture));
    // True even when the texture was not found, so one missing picture does not reject the whole
    // material.
    return true;
}

}  // namespace

std::shared_ptr<Material> Material::FromDocument(const nlohmann::ordered_json& document, AssetSource* assets,
                                                 std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Material> {
        if (error) *error = why;
        return nullptr;
    };
    if (!document.is_object() || !document.contains("shader") || !document["shader"].is_string())
        return fail("a material document needs a \"shader\" name");
    const std::string shaderName = document["shader"].get<std::string>();
    auto shader = Shader::Find(shaderName);
    if (!shader) {  // drawn plainly rather than lost
        LogWarning("material shader '" + shaderName + "' does not exist; drawing with Standard");
        shader = Shader::Find("Standard");
    }
    auto material = std::make_shared<Material>(shader);
    // This replaces the shader's name, which the constructor had copied. It comes before the
    // properties because texture warnings quote the material's name.
    if (document.contains("name") && document["name"].is_string()) material->name = document["name"].get<std::string>();
    if (document.contains("renderQueue") && document["renderQueue"].is_number_integer())
        material->renderQueueOverride = document["renderQueue"].get<int>();
    if (document.contains("properties")) {
        if (!document["properties"].is_object()) return fail("material \"properties\" must be an object");
        // The first value that cannot be read gives up the whole material, so a caller gets no
        // half-filled one.
        for (const auto& [property, value] : document["properties"].items())
            if (!SetFromDocument(*material, property, value, assets))
                return fail("material property '" + property + "' has a value of no known kind");
    }
    return material;
}

}  // namespace engine
