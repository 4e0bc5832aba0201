/*
 * Reads materials from JSON documents, checks how the values become typed properties, and then
 * checks what a copied material shares. Texture names are resolved through an asset source that
 * knows one name. The cases separate what is tolerated with a warning, a missing texture or an
 * unknown shader, from malformed input, which gives no material and an error that mentions the
 * culprit.
 */
#include "platform/engine/render/Material.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/render/Texture2D.h"

namespace {

using namespace engine;
using Json = nlohmann::ordered_json;

// Assets by name for documents: one texture called "cover".
struct OneTexture : AssetSource {
    std::shared_ptr<Texture2D> cover = std::make_shared<Texture2D>(2, 2);
    std::shared_ptr<Asset> FindAsset(std::string_view name, std::string_view) override {
        return name == "cover" ? cover : nullptr;
    }
};

TEST(Material, IsReadFromADocument) {
    OneTexture assets;
    LogCapture log;
    const auto material = Material::FromDocument(Json::parse(R"({
        "name": "Glow", "shader": "Sprites/Default", "renderQueue": 3100,
        "properties": {"_Color": "#FF000080", "_Strength": 2.5, "_Offset": [1, 2, 3],
                       "_MainTex": "cover", "_Mask": "missing"}})"),
                                                 &assets);
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name, "Glow");
    EXPECT_EQ(material->renderQueue(), 3100);
    // The last two digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_EQ(material->color(), (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(material->GetFloat("_Strength"), 2.5f);
    // Three numbers are enough for a vector; the fourth component becomes 1.
    EXPECT_EQ(material->GetVector("_Offset"), Vector4(1, 2, 3, 1));
    EXPECT_EQ(material->mainTexture(), assets.cover);
    EXPECT_FALSE(material->HasProperty("_Mask"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing"));

    // Each pair holds a document and a text its error must contain. 1e39 parses as a JSON double
    // but exceeds the largest float, about 3.4e38.
    const std::vector<std::pair<const char*, const char*>> bad{
        {R"([])", "shader"},
        {R"({"shader": "Standard", "properties": []})", "properties"},
        {R"({"shader": "Standard", "properties": {"_X": [1, "a", 2]}})", "_X"},
        {R"({"shader": "Standard", "properties": {"_X": "#nothex"}})", "_X"},
        {R"({"shader": "Standard", "properties": {"_Big": 1e39}})", "_Big"},  // beyond a float
        {R"({"shader": "Standard", "properties": {"_Far": [0, 1e39, 0]}})", "_Far"},
    };
    // The property is kept although Standard takes the place of the shader it was written for.
    const auto unknown = Material::FromDocument(Json::parse(R"({"shader": "Custom/Wobble",
        "properties": {"_WobbleX": 0.5}})"), &assets);
    ASSERT_TRUE(unknown) << "an unknown shader does not lose the material";
    EXPECT_EQ(unknown->shader->name, "Standard");
    EXPECT_EQ(unknown->GetFloat("_WobbleX"), 0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Custom/Wobble"));
    for (const auto& [text, mentions] : bad) {
        std::string error;
        EXPECT_FALSE(Material::FromDocument(Json::parse(text), &assets, &error)) << text;
        EXPECT_NE(error.find(mentions), std::string::npos) << error;
    }
}

TEST(Material, CopiesAreIndependentInstances) {
    Material shared("Unlit/Color");
    shared.SetColor(Color::Red());
    Material instance(shared);
    // The copy has its own colour, while both materials still point to the same shader object.
    instance.SetColor(Color::Green());
    EXPECT_EQ(shared.color(), Color::Red());
    EXPECT_EQ(instance.shader, shared.shader);
}

}  // namespace
