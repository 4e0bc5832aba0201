#pragma once
// A shader and the values it draws with. Renderers share a material until code
// changes one renderer's, which then gets its own copy (see Renderer::material).
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Asset.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/ShaderProperties.h"
#include "platform/engine/render/Texture.h"

namespace engine {

class Material : public Asset {
public:
    std::string_view AssetType() const override { return "Material"; }

    /// A material of a shader (the shader may be null: nothing is drawn).
    explicit Material(std::shared_ptr<Shader> shader);
    /// A material of the built-in shader of that name.
    explicit Material(const std::string& shaderName);
    /// A material from a document: {"shader": name, "renderQueue": n, "properties":
    /// {name: number | [x, y, z, w] | "#RRGGBBAA" | texture name}}; textures are
    /// found in assets. Null and a reason when the document is malformed; an
    /// unknown shader is a warning and Standard draws instead, a missing texture
    /// is a warning and stays unset.
    static std::shared_ptr<Material> FromDocument(const nlohmann::ordered_json& document, AssetSource* assets,
                                                  std::string* error = nullptr);
    /// A copy with the same shader and values (an instance).
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::shared_ptr<Shader> shader;
    /// The render queue; -1 takes the shader's.
    int renderQueueOverride = -1;
    /// The queue it draws in: the override, else the shader's.
    int renderQueue() const;

    /// The values by property name (see ShaderProperties), and shortcuts to them.
    ShaderProperties& properties() { return properties_; }
    const ShaderProperties& properties() const { return properties_; }

    void SetColor(const std::string& property, Color c) { properties_.SetColor(property, c); }
    void SetFloat(const std::string& property, float v) { properties_.SetFloat(property, v); }
    void SetVector(const std::string& property, Vector4 v) { properties_.SetVector(property, v); }
    void SetTexture(const std::string& property, std::shared_ptr<Texture> t) { properties_.SetTexture(property, std::move(t)); }
    Color GetColor(const std::string& property) const { return properties_.GetColor(property); }
    float GetFloat(const std::string& property) const { return properties_.GetFloat(property); }
    Vector4 GetVector(const std::string& property) const { return properties_.GetVector(property); }
    std::shared_ptr<Texture> GetTexture(const std::string& property) const { return properties_.GetTexture(property); }
    bool HasProperty(const std::string& property) const { return properties_.Has(property); }

    /// The main colour ("_Color", white when unset) and texture ("_MainTex").
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

private:
    ShaderProperties properties_;
};

}  // namespace engine
