/*
 * Turns glTF data into engine meshes, materials, textures and nodes, then builds scene objects
 * from them. Load reads a file and passes it to FromMemory, which parses it with ReadGltf and
 * hands the result to Build; the Read helpers each convert one kind of data. Handedness, image
 * rows and weights are converted during import, so InstantiateInto works purely in engine space.
 * Node, mesh, skin, joint and material indices are range-checked on import, because instantiation
 * uses them without checking the upper end. Instances share the model's meshes and materials.
 */
#include "platform/engine/render/Model.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "platform/engine/SceneObject.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/engine/render/Texture2D.h"

// tinygltf last: it changes symbol visibility around its JSON reader.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

namespace engine {
namespace {

// glTF is right-handed; the engine mirrors x to be left-handed.
Vector3 Mirror(const Vector3& v) { return {-v.x, v.y, v.z}; }
// Mirroring x keeps the turn about x and reverses those about y and z: 90 degrees about y becomes
// -90.
Quaternion Mirror(const Quaternion& q) { return {q.w, q.x, -q.y, -q.z}; }
Matrix4x4 Mirror(const Matrix4x4& m) {
    const Matrix4x4 flip = glm::scale(Matrix4x4(1), Vector3(-1, 1, 1));
    // The flip is its own inverse, so this undoes the mirror, applies m, and mirrors again. A
    // translation of (2,0,0) becomes (-2,0,0).
    return flip * m * flip;
}

// Reads an accessor as floats, components per element given by its type;
// normalised integers become 0..1, other integers keep their values.
std::vector<float> ReadFloats(const tinygltf::Model& m, int accessorIndex, int& components) {
    std::vector<float> out;
    components = 0;
    // The chain runs from accessor to buffer view to buffer, and a bad index at any step gives an
    // empty result with zero components. Callers can therefore pass -1 for data that is absent.
    if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= m.accessors.size()) return out;
    const tinygltf::Accessor& a = m.accessors[accessorIndex];
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size()) return out;
    const tinygltf::BufferView& view = m.bufferViews[a.bufferView];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m.buffers.size()) return out;
    const auto& data = m.buffers[view.buffer].data;
    components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    // The stride is the distance between elements; it exceeds the element's own size when
    // attributes are interleaved.
    const int stride = a.ByteStride(view);
    if (components <= 0 || size <= 0 || stride <= 0) return out;
    const std::size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride: three float triples at stride
    // 16 end at 2 * 16 + 12 = 44. The end is held against both the buffer and the view.
    if (a.count > 0 && start + (a.count - 1) * stride + components * size > std::min(data.size(), view.byteOffset + view.byteLength)) {
        components = 0;
        return out;  // an accessor reaching past its buffer is refused, not read
    }
    out.reserve(a.count * components);
    for (std::size_t i = 0; i < a.count; ++i)
        for (int c = 0; c < components; ++c) {
            const unsigned char* p = data.data() + start + i * stride + c * size;
            float v = 0;
            switch (a.componentType) {
                // Copied by bytes because the data need not be aligned for the type.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
                // A normalised byte of 51 becomes 0.2; as a bone index it stays 51.
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = *p / (a.normalized ? 255.0f : 1.0f); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t s;
                    std::memcpy(&s, p, 2);
                    v = s / (a.normalized ? 65535.0f : 1.0f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    std::uint32_t u;
                    std::memcpy(&u, p, 4);
                    v = static_cast<float>(u);
                    break;
                }
                default: break;
            }
            out.push_back(v);
        }
    return out;
}

std::vector<Vector3> ReadVec3(const tinygltf::Model& m, int accessor, bool mirror) {
    int n = 0;
    const auto f = ReadFloats(m, accessor, n);
    std::vector<Vector3> out;
    // Data of another shape counts as absent, so the caller sees an empty array rather than
    // misgrouped numbers.
    if (n != 3) return out;
    for (std::size_t i = 0; i + 2 < f.size(); i += 3) out.push_back(mirror ? Mirror(Vector3(f[i], f[i + 1], f[i + 2])) : Vector3(f[i], f[i + 1], f[i + 2]));
    return out;
}

std::vector<Vector4> ReadVec4(const tinygltf::Model& m, int accessor) {
    int n = 0;
    const auto f = ReadFloats(m, accessor, n);
    std::vector<Vector4> out;
    if (n != 4) return out;
    for (std::size_t i = 0; i + 3 < f.size(); i += 4) out.emplace_back(f[i], f[i + 1], f[i + 2], f[i + 3]);
    return out;
}

int Attribute(const tinygltf::Primitive& p, const char* name) {
    const auto found = p.attributes.find(name);
    // ReadFloats answers -1 with an empty result, so optional attributes need no test at the call.
    return found == p.attributes.end() ? -1 : found->second;
}

// Blend shape names, as exporters list them in the mesh's extras.
std::string TargetName(const tinygltf::Mesh& mesh, std::size_t index) {
    if (mesh.extras.Has("targetNames")) {
        const tinygltf::Value& names = mesh.extras.Get("targetNames");
        if (names.IsArray() && index < names.ArrayLen() && names.Get(static_cast<int>(index)).IsString())
            return names.Get(static_cast<int>(index)).Get<std::string>();
    }
    // Unnamed shapes still get distinct names by position: shape0, shape1 and so on.
    return "shape" + std::to_string(index);
}

std::shared_ptr<Mesh> ReadPrimitive(const tinygltf::Model& m, const tinygltf::Mesh& source, const tinygltf::Primitive& p,
                                    const std::vector<Matrix4x4>& bindposes) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = source.name;
    mesh->vertices = ReadVec3(m, Attribute(p, "POSITION"), true);
    const std::size_t count = mesh->vertices.size();
    mesh->normals = ReadVec3(m, Attribute(p, "NORMAL"), true);
    int n = 0;
    const auto uv = ReadFloats(m, Attribute(p, "TEXCOORD_0"), n);
    // glTF counts v from the top of the picture and the engine from the bottom, so 0.25 becomes
    // 0.75. This pairs with the row flip in ReadImage; changing one alone would turn textures
    // upside down.
    if (n == 2)
        for (std::size_t i = 0; i + 1 < uv.size(); i += 2) mesh->uv.emplace_back(uv[i], 1 - uv[i + 1]);
    for (const Vector4& c : ReadVec4(m, Attribute(p, "COLOR_0"))) mesh->colors.push_back({c.x, c.y, c.z, c.w});
    for (const Vector4& j : ReadVec4(m, Attribute(p, "JOINTS_0"))) mesh->boneIndices.emplace_back(j);
    mesh->boneWeights = ReadVec4(m, Attribute(p, "WEIGHTS_0"));
    // Bind poses are attached only when there is a bone entry for each vertex.
    if (!bindposes.empty() && mesh->boneIndices.size() == count) mesh->bindposes = bindposes;
    const auto indices = ReadFloats(m, p.indices, n);
    // Without an index accessor the vertices are used in order, so 0, 1, 2 form the first
    // triangle.
    if (p.indices >= 0)
        for (float i : indices) mesh->triangles.push_back(static_cast<std::uint32_t>(i));
    else
        for (std::uint32_t i = 0; i < count; ++i) mesh->triangles.push_back(i);
    for (std::size_t t = 0; t + 2 < mesh->triangles.size(); t += 3)  // mirroring flips the winding
        std::swap(mesh->triangles[t + 1], mesh->triangles[t + 2]);
    // A shape is added even when it has no deltas, so its index still matches the mesh's weights,
    // which InstantiateInto applies by position.
    for (std::size_t t = 0; t < p.targets.size(); ++t) {
        Mesh::BlendShape shape;
        shape.name = TargetName(source, t);
        const auto pos = p.targets[t].find("POSITION"), nor = p.targets[t].find("NORMAL");
        if (pos != p.targets[t].end()) shape.deltaVertices = ReadVec3(m, pos->second, true);
        if (nor != p.targets[t].end()) shape.deltaNormals = ReadVec3(m, nor->second, true);
        mesh->blendShapes.push_back(std::move(shape));
    }
    // This has to follow the winding swap, because the computed normals point to the side given by
    // the triangle order.
    if (mesh->normals.size() != count) mesh->RecalculateNormals();
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Material> ReadMaterial(const tinygltf::Model& m, const tinygltf::Material& source,
                                       std::vector<std::shared_ptr<Texture2D>>& textures) {
    // Only the exact mode BLEND selects the transparent shader; other modes draw with Standard.
    const bool blended = source.alphaMode == "BLEND";
    auto material = std::make_shared<Material>(blended ? "Standard Transparent" : "Standard");
    material->name = source.name;
    const auto& pbr = source.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4)
        material->SetColor({static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                            static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])});
    const int texture = pbr.baseColorTexture.index;
    if (texture >= 0 && static_cast<std::size_t>(texture) < m.textures.size()) {
        // A glTF texture is a reference to an image, and the textures vector is ordered by image.
        // An image that could not be converted is null there, and the material then stays without
        // a texture.
        const int image = m.textures[texture].source;
        if (image >= 0 && static_cast<std::size_t>(image) < textures.size() && textures[image])
            material->SetMainTexture(textures[image]);
    }
    return material;
}

std::shared_ptr<Texture2D> ReadImage(const tinygltf::Image& image) {
    if (image.width <= 0 || image.height <= 0 || image.component != 4 || image.bits != 8) return nullptr;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // The row copies below rely on this exact size: a 2 by 3 picture must hold 2 * 4 * 3 = 24
    // bytes.
    if (image.image.size() != row * image.height) return nullptr;
    std::vector<std::uint8_t> bottomFirst(image.image.size());
    // Reverses the row order: with height 4, target row 0 comes from source row 3.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(bottomFirst.data() + row * y, image.image.data() + row * (image.height - 1 - y), row);
    // The size of 1 by 1 is only a start; SetPixels brings the real one.
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->SetPixels(image.width, image.height, std::move(bottomFirst));
    texture->name = image.name;
    texture->filterMode = FilterMode::Trilinear;
    texture->wrapMode = TextureWrapMode::Repeat;
    return texture;
}

std::vector<Matrix4x4> ReadBindposes(const tinygltf::Model& m, const tinygltf::Skin& skin) {
    int n = 0;
    const auto f = ReadFloats(m, skin.inverseBindMatrices, n);
    // Joints begin with the identity, which glTF prescribes when a skin has no inverse bind
    // matrices; joints beyond the data keep it.
    std::vector<Matrix4x4> out(skin.joints.size(), Matrix4x4(1));
    if (n != 16) return out;
    for (std::size_t j = 0; j < out.size() && (j + 1) * 16 <= f.size(); ++j) {
        Matrix4x4 mat;
        // glTF and glm both store matrices column by column, so the sixteen floats can be copied
        // as they are.
        std::memcpy(&mat[0][0], f.data() + j * 16, sizeof(float) * 16);
        out[j] = Mirror(mat);
    }
    return out;
}

void ReadNodes(const tinygltf::Model& m, Model& out) {
    // Sized up front because a node writes its index into its children, which may come later in
    // the list.
    out.nodes.resize(m.nodes.size());
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        const tinygltf::Node& n = m.nodes[i];
        Model::Node& node = out.nodes[i];
        node.name = n.name.empty() ? "node" + std::to_string(i) : n.name;
        // A bad mesh or skin index becomes -1, which InstantiateInto reads as none.
        node.mesh = n.mesh >= 0 && static_cast<std::size_t>(n.mesh) < m.meshes.size() ? n.mesh : -1;
        node.skin = n.skin >= 0 && static_cast<std::size_t>(n.skin) < m.skins.size() ? n.skin : -1;
        if (n.matrix.size() == 16) {
            Matrix4x4 mat;
            // The list runs by columns: k = 13 lands in column 3, row 1, the y translation.
            for (int k = 0; k < 16; ++k) mat[k / 4][k % 4] = static_cast<float>(n.matrix[k]);
            mat = Mirror(mat);
            node.position = Vector3(mat[3]);
            // The first three columns are the scaled axes, so their lengths give the scale: a
            // column (0,2,0) means 2. Dividing by them leaves the pure rotation that quat_cast
            // needs.
            node.scale = {glm::length(Vector3(mat[0])), glm::length(Vector3(mat[1])), glm::length(Vector3(mat[2]))};
            node.rotation = glm::quat_cast(glm::mat3(Vector3(mat[0]) / node.scale.x, Vector3(mat[1]) / node.scale.y,
                                                     Vector3(mat[2]) / node.scale.z));
        }
        // Separate values, when given, replace what the matrix produced.
        if (n.translation.size() == 3)
            node.position = Mirror(Vector3(n.translation[0], n.translation[1], n.translation[2]));
        // glTF stores x, y, z, w while the constructor takes w first, hence index 3 at the front.
        if (n.rotation.size() == 4)
            node.rotation = Mirror(Quaternion(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                              static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
        // Scale is not mirrored: stretching along x is the same on either side of the mirror.
        if (n.scale.size() == 3) node.scale = Vector3(n.scale[0], n.scale[1], n.scale[2]);
        // A child outside the list or equal to the node itself is ignored. If two nodes claim the
        // same child, the later one becomes its parent.
        for (int child : n.children)
            if (child >= 0 && static_cast<std::size_t>(child) < m.nodes.size() && child != static_cast<int>(i))
                out.nodes[child].parent = static_cast<int>(i);
    }
}

// Reads files a model names only from the model's own folder: a document from
// outside must not steer reading elsewhere.
// A file beside a model on disk, by its relative path; nothing when it is missing or
// lies outside the model's folder (then the refusal is noted for the error).
std::optional<std::vector<std::uint8_t>> ReadInsideFolder(const std::filesystem::path& folder, const std::string& relative,
                                                         std::string& refusal) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Both paths are resolved first, so that ".." steps and existing symbolic links are followed
    // before the comparison.
    const fs::path base = fs::weakly_canonical(folder, ec);
    const fs::path file = fs::weakly_canonical(folder / relative, ec);
    // Compares whole path components, and b reaches the end only if the file's path begins with
    // the entire folder. For the folder /a/m the file /a/m2/x differs at m2, though a plain text
    // prefix would match.
    const auto [b, f] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (ec || b != base.end()) {
        refusal = "refused to read '" + relative + "' outside the model's folder";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened leaves the refusal text alone; the refusal is for paths outside
    // the folder.
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The engine's model from a parsed file.
std::shared_ptr<Model> Build(const tinygltf::Model& source, const std::string& name) {
    auto model = std::make_shared<Model>();
    model->name = name;
    std::vector<std::shared_ptr<Texture2D>> textures;
    // A failed image is kept as null so that later images keep their index. Images come before
    // materials because ReadMaterial links to the finished textures.
    for (const auto& image : source.images) textures.push_back(ReadImage(image));
    for (const auto& material : source.materials) model->materials.push_back(ReadMaterial(source, material, textures));
    ReadNodes(source, *model);
    for (const auto& skin : source.skins) {
        Model::Skin s;
        for (int j : skin.joints)
            if (j >= 0 && static_cast<std::size_t>(j) < source.nodes.size()) s.joints.push_back(j);
        model->skins.push_back(std::move(s));
    }
    // A mesh gets the bind poses of the first skin that uses it.
    std::vector<std::vector<Matrix4x4>> bindposes(source.meshes.size());
    for (const auto& node : source.nodes)
        if (node.mesh >= 0 && static_cast<std::size_t>(node.mesh) < source.meshes.size() && node.skin >= 0 &&
            static_cast<std::size_t>(node.skin) < source.skins.size() && bindposes[node.mesh].empty())
            bindposes[node.mesh] = ReadBindposes(source, source.skins[node.skin]);
    for (std::size_t i = 0; i < source.meshes.size(); ++i) {
        Model::MeshGroup group;
        const auto& mesh = source.meshes[i];
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
            // Points, lines, strips and fans are left out. Primitives and materials are added
            // together, so the same p fits both vectors even after a skip.
            if (mesh.primitives[p].mode != TINYGLTF_MODE_TRIANGLES) continue;
            group.primitives.push_back(ReadPrimitive(source, mesh, mesh.primitives[p], bindposes[i]));
            const int material = mesh.primitives[p].material;
            // -1 stands for no usable material, and InstantiateInto then takes its fallback.
            group.materials.push_back(material >= 0 && static_cast<std::size_t>(material) < model->materials.size() ? material : -1);
        }
        // glTF weights run from 0 to 1 and the engine's from 0 to 100, so 0.25 becomes 25.
        for (double w : mesh.weights) group.weights.push_back(static_cast<float>(w * 100));
        model->meshes.push_back(std::move(group));
    }
    return model;
}

}  // namespace

// A model on disk is read as a bundle's is: pictures through the engine's decoder, with its limits.
std::shared_ptr<Model> Model::Load(const std::string& path, std::string* error) {
    namespace fs = std::filesystem;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read model '" + path + "': no such file";
        return nullptr;
    }
    GltfInput input;
    input.name = fs::path(path).stem().string();
    input.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The comparison is case-sensitive: only ".glb" in lower case marks the input as binary.
    input.binary = fs::path(path).extension() == ".glb";
    // Held by a shared pointer so that the callback, even when copied, writes to the same text
    // that is read after FromMemory returns.
    auto refusal = std::make_shared<std::string>();
    input.readFile = [folder = fs::absolute(path).parent_path(), refusal](const std::string& relative) {
        return ReadInsideFolder(folder, relative, *refusal);
    };
    auto model = FromMemory(input, error);
    // Added after the parser's reason, which FromMemory has already put in error.
    if (!model && error && !refusal->empty()) *error += "\n" + *refusal;
    return model;
}

std::shared_ptr<Model> Model::FromMemory(const GltfInput& input, std::string* error) {
    tinygltf::Model source;
    std::string why;
    // Nothing is built from a failed parse, and error is written only in that case.
    if (!ReadGltf(input, source, why)) {
        if (error) *error = why;
        return nullptr;
    }
    return Build(source, input.name);
}

SceneObject& Model::Instantiate(Transform* parent) const {
    SceneObject& root = CreateObject(name, parent);
    InstantiateInto(root);
    return root;
}

void Model::InstantiateInto(SceneObject& root) const {
    std::vector<SceneObject*> objects(nodes.size());
    // Objects are created for the whole list before any are linked, because a node may stand
    // before its parent. Nodes without a parent stay under the root.
    for (std::size_t i = 0; i < nodes.size(); ++i) objects[i] = &CreateObject(nodes[i].name, &root.transform());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        Transform& t = objects[i]->transform();
        // Parenting comes before the local values, so those values are the last word on where the
        // node sits below its parent.
        if (n.parent >= 0) t.SetParent(&objects[n.parent]->transform(), false);
        t.SetLocalPosition(n.position);
        t.SetLocalRotation(n.rotation);
        t.SetLocalScale(n.scale);
    }
    // One plain material serves each primitive without its own in this call.
    auto fallback = std::make_shared<Material>("Standard");
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        if (n.mesh < 0) continue;
        const MeshGroup& group = meshes[n.mesh];
        for (std::size_t p = 0; p < group.primitives.size(); ++p) {
            // The first primitive sits on the node's own object and the others on children of it:
            // a node "arm" with three primitives gives arm, arm_1 and arm_2.
            SceneObject& holder = p == 0 ? *objects[i] : CreateObject(nodes[i].name + "_" + std::to_string(p), &objects[i]->transform());
            if (p > 0) holder.transform().SetParent(&objects[i]->transform(), false);
            const auto& material = group.materials[p] >= 0 ? materials[group.materials[p]] : fallback;
            // Blend shapes need the skinned renderer even without a skin; its bones then stay
            // unset here.
            if (n.skin >= 0 || !group.primitives[p]->blendShapes.empty()) {
                auto* skinned = holder.AddComponent<SkinnedMeshRenderer>();
                skinned->sharedMesh = group.primitives[p];
                skinned->SetSharedMaterial(material);
                // Joints are node indices, and the objects vector has the same order, so each one
                // leads straight to its bone's transform.
                if (n.skin >= 0)
                    for (int j : skins[n.skin].joints) skinned->bones.push_back(&objects[j]->transform());
                // Gives each new instance the model's starting weights, matched to the shapes by
                // position.
                for (std::size_t w = 0; w < group.weights.size(); ++w) skinned->SetBlendShapeWeight(static_cast<int>(w), group.weights[w]);
            } else {
                holder.AddComponent<MeshFilter>()->sharedMesh = group.primitives[p];
                holder.AddComponent<MeshRenderer>()->SetSharedMaterial(material);
            }
        }
    }
}

}  // namespace engine
