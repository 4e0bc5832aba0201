#pragma once
// Draws a mesh deformed by its blend shapes (weights 0..100) and, when it has
// bones, by the bones' current poses. The deformation is done on the CPU each
// time it is drawn or baked.
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& t);

    std::shared_ptr<Mesh> sharedMesh;
    /// One transform per bind pose of the mesh.
    std::vector<Ref<Transform>> bones;

    float GetBlendShapeWeight(int index) const;
    /// Sets a weight (0..100); indices outside the mesh's shapes are ignored.
    void SetBlendShapeWeight(int index, float weight);
    /// Writes the deformed mesh, in this object's local space, into out.
    void BakeMesh(Mesh& out);

    Vector3 SortCenter() const override;
    /// The bind-pose mesh's box where the renderer stands (bones may move parts beyond it).
    std::optional<std::array<Vector3, 2>> WorldBounds() const override;
    void DrawGeometry(Material& material, const CameraView& view, int pass) override;

private:
    /// Deforms into baked_; true when bones moved it into world space.
    bool Deform();

    std::vector<float> weights_;
    Mesh baked_;
};

}  // namespace engine
