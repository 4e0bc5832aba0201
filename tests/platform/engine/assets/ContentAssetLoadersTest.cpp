/*
 * Packs a small glTF model, its animation, a controller, a physic material and a font into asset
 * bundles, opens them and loads scenes that refer to those assets by name and type. LidModel
 * supplies one document that serves both as the model and as the clip. Each test writes and opens
 * its bundle first, checks that a broken entry gives no asset, then awaits the scene load before
 * looking up objects. The results are read from live components: a moved transform, a collider's
 * material, a label's layout. The font test then tears everything down to see that the font is
 * freed.
 */
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BundleFixture.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/assets/SceneManager.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/PhysicMaterial.h"
#include "platform/engine/render/Font.h"
#include "platform/engine/render/GlyphAtlas.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/Model.h"
#include "platform/engine/render/ModelInstance.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/text/RichTextLabel3D.h"
#include "platform/text/TextComponents.h"

namespace {

using namespace engine;

// A triangle node "Lid" whose buffer lies beside the document in "lid.bin", with
// an animation "Open" lifting it by 2 over one second.
std::pair<std::string, std::string> LidModel() {
    // All numbers go into one byte buffer as raw floats, so the offsets follow from the counts: 9
    // floats fill bytes 0 to 35, 2 floats fill 36 to 43 and 6 floats fill 44 to 67. Adding or
    // removing a value shifts everything after it, and the views below must change with it.
    std::vector<std::uint8_t> b(0);
    auto put = [&](std::initializer_list<float> values) {
        for (float v : values) {
            std::uint8_t bytes[4];
            std::memcpy(bytes, &v, 4);
            b.insert(b.end(), bytes, bytes + 4);
        }
    };
    put({0, 0, 0, 1, 0, 0, 0, 1, 0});  // 0: positions
    put({0, 1});                       // 36: key times
    put({0, 0, 0, 0, 2, 0});           // 44: translations
    // The offsets and lengths passed to this must match the put calls above: (0, 36), (36, 8) and
    // (44, 24), together 68 bytes.
    const auto view = [](int offset, int length) { return nlohmann::json{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}}; };
    nlohmann::json positions = {{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}, {"min", {0, 0, 0}}, {"max", {1, 1, 0}}};
    nlohmann::json times = {{"bufferView", 1}, {"componentType", 5126}, {"count", 2}, {"type", "SCALAR"}, {"min", {0}}, {"max", {1}}};
    nlohmann::json moves = {{"bufferView", 2}, {"componentType", 5126}, {"count", 2}, {"type", "VEC3"}};
    // The brace depth matters here: nlohmann::json turns a list of string-keyed pairs into an
    // object, and one more pair of braces around it makes an array holding that object. Dropping a
    // level in "nodes" or "meshes" would yield an object where glTF expects an array.
    const nlohmann::json gltf = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"name", "Lid"}, {"mesh", 0}}}},
        {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}}}}}}},
        {"accessors", {positions, times, moves}},
        {"bufferViews", {view(0, 36), view(36, 8), view(44, 24)}},
        {"buffers", {{{"byteLength", b.size()}, {"uri", "lid.bin"}}}},
        {"animations", {{{"name", "Open"},
                         {"samplers", {{{"input", 1}, {"output", 2}}}},
                         {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}}}}}}},
    };
    // The bytes are handed back apart from the document, since the "uri" names a neighbouring
    // file; the caller has to store them as lid.bin in the document's own folder.
    return {gltf.dump(), std::string(b.begin(), b.end())};
}

class ContentAssetLoadersTest : public BundleFixture {};

TEST_F(ContentAssetLoadersTest, AModelItsAnimationAControllerAndAPhysicMaterialComeThroughABundleIntoAScene) {
    // The buffer goes to disk first because AddFile below is given a file to pack, while AddAsset
    // is given the content itself.
    const auto [gltf, bin] = LidModel();
    WriteFile(File("lid.bin"), bin);
    AssetBundleWriter writer("lid");
    writer.AddAsset({"Lid", "Model", "models/Lid.gltf"}, gltf);
    // The "uri" is relative to the document, so the model and the clip, which sit in different
    // folders, each need their own lid.bin beside them.
    writer.AddFile("models/lid.bin", File("lid.bin"));
    writer.AddAsset({"Open", "AnimationClip", "animations/Lid.gltf"}, gltf);
    writer.AddFile("animations/lid.bin", File("lid.bin"));
    // The state refers to its clip by the asset name "Open", not by a path. It is the sole state
    // and the test never starts it, so the animator has to enter it by itself.
    writer.AddAsset({"LidController", "AnimatorController", "animators/LidController.json"},
                    R"({"layers": [{"states": [{"name": "Opening", "clip": "Open"}]}]})");
    writer.AddAsset({"Rubber", "PhysicMaterial", "physicmaterials/Rubber.json"}, R"({"bounciness": 0.8})");
    // The buffer's path climbs out of models/ with "..", which must make this one asset fail
    // without keeping the bundle from opening.
    writer.AddAsset({"Broken", "Model", "models/Broken.gltf"}, R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 4, "uri": "../outside.bin"}]})");
    // The scene is later loaded as "Lid", its file name without folder and extension. The model is
    // called "Lid" too, and the two do not clash.
    writer.AddScene("scenes/Lid.json", R"({"objects": [{"name": "Box", "components": [
        {"type": "ModelInstance", "fields": {"model": {"asset": "Lid", "type": "Model"}}},
        {"type": "Animator", "fields": {"controller": {"asset": "LidController", "type": "AnimatorController"}}},
        {"type": "BoxCollider", "fields": {"material": {"asset": "Rubber", "type": "PhysicMaterial"}}}]}]})");
    auto bundle = Open(Write(writer, "lid"));
    ASSERT_TRUE(bundle);

    EXPECT_FALSE(bundle->LoadAsset("Broken", "Model")) << "a path outside the model's folder is refused";
    SceneLoadOperation load = SceneManager::LoadSceneAsync("Lid", LoadSceneMode::Additive);
    Await(load);
    SceneObject* box = FindObject("Box");
    ASSERT_TRUE(box);
    // Find looks among the children of Box, so this passes when loading the scene has already
    // built the model's node hierarchy below it.
    Transform* lid = box->transform().Find("Lid");
    ASSERT_TRUE(lid) << "the model's nodes stand under the object";
    EXPECT_TRUE(lid->sceneObject().GetComponent<MeshFilter>());
    EXPECT_FLOAT_EQ(box->GetComponent<BoxCollider>()->material->bounciness, 0.8f);
    // The clip lasts one second, so 1.2 seconds run past its end. The lid must rest at the last
    // key, y = 2; a looping clip would have started again and stand near 0.4.
    test.RunFor(1.2);
    EXPECT_NEAR(lid->localPosition().y, 2.0f, 1e-3f) << "the animator plays the model's animation";
}

TEST_F(ContentAssetLoadersTest, ABundlesFontDrawsItsLabelsAndGoesWithTheBundle) {
    // The scene names RichTextLabel3D by its type string, so the text components must be
    // registered before the scene is loaded.
    text::RegisterTextComponents(TypeRegistry::Global());
    AssetBundleWriter writer("fonts");
    // This relies on the Noto Serif font being installed at this path on the machine that runs the
    // test.
    writer.AddAsset({"Serif", "Font", "fonts/Serif.ttf"}, ReadFile("/usr/share/fonts/truetype/noto/NotoSerif-Regular.ttf"));
    writer.AddAsset({"Broken", "Font", "fonts/Broken.ttf"}, "not a font");
    // Both labels carry the same text and differ just in the font field, so a difference in width
    // further down can come from nothing but the font.
    writer.AddScene("scenes/Titles.json", R"({"objects": [
        {"name": "Serif", "components": [{"type": "RichTextLabel3D", "fields": {"text": "Hello", "font": {"asset": "Serif", "type": "Font"}}}]},
        {"name": "Plain", "components": [{"type": "RichTextLabel3D", "fields": {"text": "Hello"}}]}]})");
    auto bundle = Open(Write(writer, "fonts"));
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->LoadAsset("Broken", "Font")) << "a file that is no font is refused";
    Await(SceneManager::LoadSceneAsync("Titles", LoadSceneMode::Additive));

    ASSERT_TRUE(FindObject("Serif") && FindObject("Plain"));
    auto* serif = FindObject("Serif")->GetComponent<text::RichTextLabel3D>();
    auto* plain = FindObject("Plain")->GetComponent<text::RichTextLabel3D>();
    ASSERT_TRUE(serif && plain && serif->font);
    EXPECT_EQ(serif->font->familyName(), "Noto Serif");
    EXPECT_NE(serif->Layout().size.x, plain->Layout().size.x) << "the label is laid out in its own font";
    // Drawing a glyph makes the atlas hold something for this font. Without it the expiry check at
    // the end would not show that the atlas lets go.
    GlyphAtlas::For(serif->font).Get(U'H', {}, 32);

    // A weak pointer watches the font without keeping it alive. The label goes with the scene,
    // then the bundle unloads its assets, then the test drops its own handle. After the scene is
    // unloaded the serif and plain pointers must not be used.
    std::weak_ptr<Font> font = serif->font;
    Await(SceneManager::UnloadSceneAsync("Titles"));
    bundle->Unload(true);
    bundle.reset();
    EXPECT_TRUE(font.expired()) << "neither the glyph atlas nor a cache keeps an unloaded bundle's font";
}

}  // namespace
