/*
 * Reads or replaces an object's shared material. Both directions go through one lookup that gives
 * null for an empty reference or an object without a renderer, so a read then returns null and a
 * write does nothing.
 */
#include "lessons/common/MaterialSwap.h"

#include "platform/engine/render/Renderer.h"

namespace {

engine::Renderer* RendererOf(const ObjectRef& object) {
    return object ? object->GetComponent<engine::Renderer>() : nullptr;
}

}  // namespace

std::shared_ptr<engine::Material> MaterialSwap::Current(const ObjectRef& object) {
    engine::Renderer* renderer = RendererOf(object);
    return renderer ? renderer->sharedMaterial() : nullptr;
}

void MaterialSwap::Put(const ObjectRef& object, std::shared_ptr<engine::Material> material) {
    if (engine::Renderer* renderer = RendererOf(object)) renderer->SetSharedMaterial(std::move(material));
}
