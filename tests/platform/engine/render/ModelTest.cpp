/*
 * Builds a small glTF model in memory, writes it to the test world's data folder and loads it, so
 * no asset files are needed. SkinnedTriangle lays out the binary buffer and the JSON that
 * describes it, Base64 embeds the buffer, and Write puts the document on disk. One test follows
 * the mesh through instancing and baking; the other changes the document or its surroundings and
 * expects loading to fail.
 */
#include "platform/engine/render/Model.h"

#include <cstring>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// Turns three bytes at a time into four digits of six bits. At the end, absent bytes count as zero
// and their digits become '='. The single byte 0x4D gives n = 0x4D0000, then digits 19 and 16, so
// "TQ==".
std::string Base64(const std::vector<std::uint8_t>& data) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::uint32_t n = (data[i] << 16) | (i + 1 < data.size() ? data[i + 1] << 8 : 0) |
                                (i + 2 < data.size() ? data[i + 2] : 0);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < data.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? digits[n & 63] : '=';
    }
    return out;
}

// Values go in as raw bytes in the host's order, which has to be little-endian as glTF buffers
// are. T is named at the call, so whole-number constants are stored as floats where floats are
// meant.
template <class T>
void Append(std::vector<std::uint8_t>& buffer, std::initializer_list<T> values) {
    for (T v : values) {
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        buffer.insert(buffer.end(), bytes, bytes + sizeof(T));
    }
}

// A red triangle skinned to one bone standing 2 units along +x, with one blend
// shape raising its third corner by 1.
nlohmann::json SkinnedTriangle(const std::string& bufferUri = "") {
    std::vector<std::uint8_t> b;
    Append<float>(b, {0, 0, 0, 1, 0, 0, 0, 1, 0});                          // 0: positions, 36 bytes
    // Three indices take 6 bytes; the fourth is filler that brings the next floats to offset 44, a
    // multiple of four.
    Append<std::uint16_t>(b, {0, 1, 2, 0});                                 // 36: indices (padded)
    Append<float>(b, {0, 0, 0, 0, 0, 0, 0, 1, 0});                          // 44: blend shape deltas
    Append<std::uint8_t>(b, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});          // 80: joints
    Append<float>(b, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});                 // 92: weights
    Append<float>(b, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});     // 140: inverse bind
    auto view = [](int offset, int length) { return nlohmann::json{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}}; };
    // The types 5126, 5123 and 5121 are glTF's codes for float, unsigned short and unsigned byte,
    // and must agree with the Append calls above.
    auto accessor = [](int view, int type, int count, const char* kind) {
        return nlohmann::json{{"bufferView", view}, {"componentType", type}, {"count", count}, {"type", kind}};
    };
    auto positions = accessor(0, 5126, 3, "VEC3");
    positions["min"] = {0, 0, 0};
    positions["max"] = {1, 1, 0};
    auto deltas = accessor(2, 5126, 3, "VEC3");
    deltas["min"] = {0, 0, 0};
    deltas["max"] = {0, 1, 0};
    // nlohmann reads a braced list of pairs that start with a string as an object and other lists
    // as arrays. Another pair of braces around an object therefore makes it the one element of an
    // array. Nodes, accessors and views refer to one another by position, counted from 0.
    return {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"name", "Root"}, {"children", {1, 2}}},
                   {{"name", "Triangle"}, {"mesh", 0}, {"skin", 0}},
                   {{"name", "Bone"}, {"translation", {2, 0, 0}}}}},
        {"meshes", {{{"name", "Tri"},
                     {"extras", {{"targetNames", {"Raise"}}}},
                     {"primitives", {{{"attributes", {{"POSITION", 0}, {"JOINTS_0", 3}, {"WEIGHTS_0", 4}}},
                                      {"indices", 1}, {"material", 0}, {"targets", {{{"POSITION", 2}}}}}}}}}},
        {"skins", {{{"joints", {2}}, {"inverseBindMatrices", 5}}}},
        {"materials", {{{"name", "Red"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}}}},
        {"accessors", {positions, accessor(1, 5123, 3, "SCALAR"), deltas, accessor(3, 5121, 3, "VEC4"),
                       accessor(4, 5126, 3, "VEC4"), accessor(5, 5126, 1, "MAT4")}},
        {"bufferViews", {view(0, 36), view(36, 6), view(44, 36), view(80, 12), view(92, 48), view(140, 64)}},
        {"buffers", {{{"byteLength", b.size()},
                      {"uri", bufferUri.empty() ? "data:application/octet-stream;base64," + Base64(b) : bufferUri}}}},
    };
}

std::string Write(const std::filesystem::path& path, const nlohmann::json& document) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path) << document.dump();
    return path.string();
}

TEST(Model, ReadsGltfWithSkinsAndBlendShapes) {
    TestWorld test;
    std::string error;
    const auto model = Model::Load(Write(test.dataPath() / "tri.gltf", SkinnedTriangle()), &error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->meshes.size(), 1u);
    const Mesh& mesh = *model->meshes[0].primitives[0];
    ASSERT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.vertices[1], Vector3(-1, 0, 0)) << "x is mirrored into the engine's left-handed space";
    EXPECT_EQ(mesh.GetBlendShapeIndex("Raise"), 0);
    EXPECT_EQ(model->materials[0]->color(), Color::Red());

    SceneObject& root = model->Instantiate();
    Transform* triangle = root.transform().FindDeep("Triangle");
    ASSERT_TRUE(triangle);
    auto* skinned = triangle->sceneObject().GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(skinned);
    ASSERT_EQ(skinned->bones.size(), 1u);
    EXPECT_EQ(skinned->bones[0]->sceneObject().name, "Bone");

    Mesh baked;
    skinned->BakeMesh(baked);
    // The inverse bind matrix is the identity, so the bone's offset counts in full: x = 1 becomes
    // 3, and mirroring makes it -3.
    EXPECT_EQ(baked.vertices[1], Vector3(-3, 0, 0)) << "the bone carries the triangle";
    skinned->SetBlendShapeWeight(0, 100);
    skinned->BakeMesh(baked);
    // A weight of 100 applies the whole shape: (0, 1, 0) rises to (0, 2, 0), the bone adds 2 along
    // x, and mirroring gives (-2, 2, 0).
    EXPECT_EQ(baked.vertices[2], Vector3(-2, 2, 0));
    skinned->bones[0]->SetLocalPosition({0, 0, 0});
    skinned->BakeMesh(baked);
    EXPECT_EQ(baked.vertices[1], Vector3(-1, 0, 0)) << "moving the bone moves the skin";
}

TEST(Model, RefusesBrokenFilesAndFilesOutsideItsFolder) {
    TestWorld test;
    std::string error;
    EXPECT_FALSE(Model::Load((test.dataPath() / "missing.gltf").string(), &error));
    EXPECT_NE(error.find("missing.gltf"), std::string::npos);
    // 204 bytes is the length the document declares, so the refusal must come from where the file
    // lies and not from its size.
    std::ofstream(test.dataPath() / "secret.bin") << std::string(204, 'x');
    const auto outside = Write(test.dataPath() / "models" / "tri.gltf", SkinnedTriangle("../secret.bin"));
    EXPECT_FALSE(Model::Load(outside, &error));
    EXPECT_NE(error.find("outside the model's folder"), std::string::npos) << error;
    std::ofstream(test.dataPath() / "junk.gltf") << "{ not json";
    EXPECT_FALSE(Model::Load((test.dataPath() / "junk.gltf").string(), &error));

    // A few bytes of picture claiming 8000 x 8000 pixels: refused by the picture decoder's limits.
    std::vector<std::uint8_t> huge{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Width and height are 0x1F40, or 8000, followed by five header settings and a zero checksum.
    // No pixel data comes after them.
    for (std::uint8_t b : {0, 0, 0x1F, 0x40, 0, 0, 0x1F, 0x40, 8, 6, 0, 0, 0, 0, 0, 0, 0}) huge.push_back(b);
    // The picture is linked from the material through a texture to an image, so that loading the
    // model leads to decoding it.
    nlohmann::json pictured = SkinnedTriangle();
    pictured["images"] = {{{"uri", "data:image/png;base64," + Base64(huge)}}};
    pictured["textures"] = {{{"source", 0}}};
    pictured["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    EXPECT_FALSE(Model::Load(Write(test.dataPath() / "huge.gltf", pictured), &error));
    EXPECT_NE(error.find("larger than this app reads"), std::string::npos) << error;
}

}  // namespace
