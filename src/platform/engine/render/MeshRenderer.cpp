/*
 * Looks up the MeshFilter on the same object at each call and draws its mesh with the object's
 * matrix. A missing filter or mesh is normal: nothing is drawn and the sort point is the object's
 * position.
 */
#include "platform/engine/render/MeshRenderer.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/MeshFilter.h"

namespace engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) { t.Base<Renderer>(); }

Vector3 MeshRenderer::SortCenter() const {
    const MeshFilter* filter = sceneObject().GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return transform().position();
    // The middle of the local bounds, placed in the world; bounds from (0,0,0) to (2,4,0) give
    // local (1,2,0).
    return transform().TransformPoint((filter->sharedMesh->boundsMin + filter->sharedMesh->boundsMax) * 0.5f);
}

std::optional<std::array<Vector3, 2>> MeshRenderer::WorldBounds() const {
    const MeshFilter* filter = sceneObject().GetComponent<MeshFilter>();
    // Bounds of an empty mesh would be a false box at the origin.
    if (!filter || !filter->sharedMesh || filter->sharedMesh->vertices.empty()) return std::nullopt;
    return filter->sharedMesh->WorldBounds(transform().localToWorldMatrix());
}

void MeshRenderer::DrawGeometry(Material& material, const CameraView&, int pass) {
    const MeshFilter* filter = sceneObject().GetComponent<MeshFilter>();
    if (filter && filter->sharedMesh)
        Graphics::DrawMesh(*filter->sharedMesh, transform().localToWorldMatrix(), material, &propertyBlock, pass);
}

}  // namespace engine
