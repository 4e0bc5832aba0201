/*
 * Builds a small glTF model as text, with its binary data embedded as base64, and loads its
 * animation through GltfAnimationLoader. WaveModel makes the text and the fixture's Write puts it
 * into the test's data folder, where Load reads it. The tests check the converted tracks, play the
 * clip on objects built by hand to match the node names, and check that broken input is reported.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/GltfAnimationLoader.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Turns three bytes into four characters of 6 bits each. Bytes missing at the end count as zero
// and their characters become '=', so the two bytes "Ma" give "TWE=" and empty input gives an
// empty string.
std::string Base64(const std::vector<unsigned char>& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned v = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        // The shift binds tighter than the mask, so this takes the top 6 of the 24 bits; the next
        // lines take the following groups.
        out += table[v >> 18 & 63];
        out += table[v >> 12 & 63];
        out += i + 1 < bytes.size() ? table[v >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? table[v & 63] : '=';
    }
    return out;
}

// A model "Root" > "Arm" whose arm moves, turns and changes two morph weights over one second.
std::string WaveModel(int translationAccessor = 1) {
    // The accessor offsets further down follow from this order at 4 bytes a float: times at 0,
    // translation at 2 * 4 = 8, rotation at 8 * 4 = 32, weights at 16 * 4 = 64 and the vertex at
    // 20 * 4 = 80. Adding a value here moves all offsets after it.
    const std::vector<float> floats = {
        0, 1,                                  // times
        0, 0, 0, 1, 2, 3,                      // translation
        0, 0, 0, 1, 0, 0.7071068f, 0, 0.7071068f,  // rotation (step)
        0, 1, 1, 0.5f,                         // weights, two a key
        0, 0, 0};                              // one vertex
    std::vector<unsigned char> bytes(floats.size() * 4);
    std::memcpy(bytes.data(), floats.data(), bytes.size());
    // The common start of each accessor stops right before its offset, so that every use below
    // supplies its own number and the rest of the object.
    const std::string accessor = R"({"bufferView": 0, "componentType": 5126, "byteOffset": )";
    // One buffer view covers the whole buffer and the accessors differ by offset. Both morph
    // targets reuse the zero vertex of accessor 4, since just their names and weights matter to
    // the tests.
    return R"({"asset": {"version": "2.0"},
      "buffers": [{"byteLength": )" + std::to_string(bytes.size()) + R"(, "uri": "data:application/octet-stream;base64,)" +
           Base64(bytes) + R"("}],
      "bufferViews": [{"buffer": 0, "byteLength": )" + std::to_string(bytes.size()) + R"(}],
      "accessors": [)" + accessor + R"(0, "count": 2, "type": "SCALAR"},
                    )" + accessor + R"(8, "count": 2, "type": "VEC3"},
                    )" + accessor + R"(32, "count": 2, "type": "VEC4"},
                    )" + accessor + R"(64, "count": 4, "type": "SCALAR"},
                    )" + accessor + R"(80, "count": 1, "type": "VEC3"}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 4}, "targets": [{"POSITION": 4}, {"POSITION": 4}]}],
                  "extras": {"targetNames": ["Smile", "Frown"]}}],
      "nodes": [{"name": "Root", "children": [1]}, {"name": "Arm", "mesh": 0}],
      "scenes": [{"nodes": [0]}],
      "animations": [{"name": "Wave",
        "samplers": [{"input": 0, "output": )" + std::to_string(translationAccessor) + R"(},
                     {"input": 0, "output": 2, "interpolation": "STEP"}, {"input": 0, "output": 3}],
        "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}},
                     {"sampler": 1, "target": {"node": 1, "path": "rotation"}},
                     {"sampler": 2, "target": {"node": 1, "path": "weights"}}]}]})";
}

class GltfAnimationTest : public ::testing::Test {
protected:
    std::string Write(const std::string& text) {
        const std::string path = (test.dataPath() / "wave.gltf").string();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path) << text;
        return path;
    }
    TestWorld test;
};

TEST_F(GltfAnimationTest, AnimationsBecomeClipsOnNodePaths) {
    auto clips = GltfAnimationLoader::Load(Write(WaveModel()));
    ASSERT_TRUE(clips) << clips.error();
    ASSERT_EQ(clips.value().size(), 1u);
    const AnimationClip& wave = *clips.value()[0];
    EXPECT_EQ(wave.name, "Wave");
    EXPECT_FLOAT_EQ(wave.Duration(), 1.0f);
    // Three channels make four tracks, because the weights channel is split into one track for
    // each morph target.
    ASSERT_EQ(wave.tracks.size(), 4u);
    EXPECT_EQ(wave.tracks[0].path, "Root/Arm");
    EXPECT_EQ(wave.tracks[0].property, "localPosition");
    // Half of (1, 2, 3) is (0.5, 1, 1.5), and x changes its sign on import.
    EXPECT_EQ(wave.tracks[0].Sample(0.5f), Vector4(-0.5f, 1, 1.5f, 0)) << "x mirrored as models are";
    EXPECT_EQ(wave.tracks[1].property, "localRotation");
    EXPECT_EQ(wave.tracks[1].interpolation, Interpolation::Step);
    EXPECT_EQ(wave.tracks[2].property, "blendShape.Smile");
    EXPECT_EQ(wave.tracks[3].property, "blendShape.Frown");
    // The weights are stored as pairs per key, (0, 1) and (1, 0.5). Frown is the second of each
    // pair, so half-way it is 0.75, or 75 in percent.
    EXPECT_FLOAT_EQ(wave.tracks[3].Sample(0.5f).x, 75.0f) << "weights 1 -> 0.5 as 100 -> 50";
}

TEST_F(GltfAnimationTest, ClipsDriveTheModelsObjectsThroughAnAnimator) {
    auto clips = GltfAnimationLoader::Load(Write(WaveModel()));
    ASSERT_TRUE(clips) << clips.error();
    auto controller = std::make_shared<AnimatorController>();
    AnimatorControllerLayer layer;
    AnimatorState state;
    state.name = "Wave";
    state.motion = clips.value()[0];
    // push_back copies, so the state must be complete before it goes into the layer, and the layer
    // before it goes into the controller.
    layer.states.push_back(state);
    controller->layers.push_back(layer);
    // The tracks' path "Root/Arm" starts below the object with the Animator, so these names and
    // this nesting have to match the model's nodes.
    SceneObject& model = CreateObject("Model");
    SceneObject& root = CreateObject("Root", &model.transform());
    SceneObject& arm = CreateObject("Arm", &root.transform());
    model.AddComponent<Animator>()->controller = controller;
    test.RunFor(0.5);
    EXPECT_NEAR(arm.transform().localPosition().y, 1.0f, 0.05f);
    // Now past the 1 s clip, so the last keys hold exactly and z can be compared with a small
    // tolerance.
    test.RunFor(0.6);
    EXPECT_NEAR(arm.transform().localPosition().z, 3.0f, 1e-4f);
    // The last rotation key is 90 degrees about y. Mirroring x reverses the turn to -90, which
    // reads as 270.
    EXPECT_NEAR(arm.transform().localEulerAngles().y, 270.0f, 0.01f) << "a right-handed quarter turn, mirrored";
}

TEST_F(GltfAnimationTest, BrokenFilesAreReportedWithTheirName) {
    auto missing = GltfAnimationLoader::Load((test.dataPath() / "none.gltf").string());
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("none.gltf"), std::string::npos) << missing.error();
    // The model has accessors 0 to 4, so 9 points at none of them; the file itself is valid JSON
    // and the fault lies in that reference.
    auto badAccessor = GltfAnimationLoader::Load(Write(WaveModel(9)));
    ASSERT_FALSE(badAccessor);
    EXPECT_NE(badAccessor.error().find("wave.gltf"), std::string::npos) << badAccessor.error();
    // Four bytes are shorter than a binary glTF header and do not start with its magic word.
    auto notGlb = GltfAnimationLoader::LoadBinary({'n', 'o', 'p', 'e'}, "nope.glb");
    EXPECT_FALSE(notGlb);
}

}  // namespace
