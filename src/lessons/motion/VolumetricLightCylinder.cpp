/*
 * Builds the mesh and tint once, in Start, from the field values at that moment. A missing mesh
 * filter is added, but a missing renderer is not, and then the tint is skipped.
 */
#include "lessons/motion/VolumetricLightCylinder.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/TruncatedConeMesh.h"

void VolumetricLightCylinder::Start() {
    auto* filter = sceneObject().GetComponent<engine::MeshFilter>();
    if (!filter) filter = sceneObject().AddComponent<engine::MeshFilter>();
    filter->sharedMesh = engine::BuildTruncatedConeMesh(
        {sides, lowerBaseDiameter, higherBaseDiameter, height, lowerBaseOffset, higherBaseOffset});
    auto* renderer = sceneObject().GetComponent<engine::Renderer>();
    const auto shared = renderer ? renderer->sharedMaterial() : nullptr;
    // Comparing through the shared material first avoids asking for an own copy when the colour
    // already matches.
    if (shared && shared->color() != lightColor) renderer->material()->SetColor(lightColor);
}
