/*
 * Swaps the renderer's shared material for one picked by index from a list; without a renderer
 * nothing happens.
 */
#include "lessons/motion/ChangeColor.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/render/Renderer.h"

void ChangeColor::UseMaterial(std::size_t index) {
    auto* renderer = sceneObject().GetComponent<engine::Renderer>();
    if (renderer && index < BodyColorMat.size()) renderer->SetSharedMaterial(BodyColorMat[index]);
}
