#pragma once
// A model read from glTF 2.0 (.gltf with its files, or .glb): its node tree,
// meshes (one per primitive) with bone weights and blend shapes, materials and
// pictures, and skins. Converted on reading to the engine's left-handed space
// (x mirrored) and bottom-up texture coordinates. Instantiate builds scene
// objects with mesh renderers, or skinned mesh renderers for skinned nodes.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/GltfReader.h"
#include "platform/engine/render/Mesh.h"

namespace tinygltf {
class Model;
}

namespace engine {

class SceneObject;
class Transform;

class Model : public Asset {
public:
    std::string_view AssetType() const override { return "Model"; }

    /// One node of the tree.
    struct Node {
        std::string name;
        int parent = -1;
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1};
        int mesh = -1;  ///< index into meshes
        int skin = -1;  ///< index into skins
    };
    /// The primitives of one glTF mesh, each with the index of its material (-1: none).
    struct MeshGroup {
        std::vector<std::shared_ptr<Mesh>> primitives;
        std::vector<int> materials;
        std::vector<float> weights;  ///< default blend-shape weights, 0..100
    };
    /// Joints (node indices); the meshes carry the inverse bind matrices.
    struct Skin {
        std::vector<int> joints;
    };

    std::vector<Node> nodes;
    std::vector<MeshGroup> meshes;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<Skin> skins;

    /// Reads a .gltf or .glb file; null and a reason when it cannot.
    static std::shared_ptr<Model> Load(const std::string& path, std::string* error = nullptr);
    /// Reads one held in memory (a bundle's asset): see GltfReader.
    static std::shared_ptr<Model> FromMemory(const GltfInput& input, std::string* error = nullptr);

    /// Builds the node tree as scene objects under parent; returns the root object.
    SceneObject& Instantiate(Transform* parent = nullptr) const;
    /// Builds the node tree under an existing object, which stands for the root
    /// (so the file's animations, whose paths start at its root nodes, drive it).
    void InstantiateInto(SceneObject& root) const;
};

}  // namespace engine
