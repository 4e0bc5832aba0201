#pragma once
// Draws the mesh of the object's MeshFilter with the renderer's materials.
#include "platform/engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& t);

    Vector3 SortCenter() const override;
    std::optional<std::array<Vector3, 2>> WorldBounds() const override;
    void DrawGeometry(Material& material, const CameraView& view, int pass) override;
};

}  // namespace engine
