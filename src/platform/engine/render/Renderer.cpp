/*
 * Keeps the material list a renderer draws with and enters the renderer in the render system while
 * it is enabled. Drawing and queue choice go through activeMaterials, which switches from the
 * shared list to private copies once materials or material has been called. SetSharedMaterial
 * switches back.
 */
#include "platform/engine/render/Renderer.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/RenderSystem.h"

namespace engine {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.Field("enabled", &Renderer::enabled);
    t.Field("materials", &Renderer::sharedMaterials);
    PAGELUME_FIELDS(t, sortingOrder, castShadows, receiveShadows);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials.front() = std::move(m);
    // Drops the copies of every slot, not just the first, so pointers obtained from material may
    // dangle after this call.
    instances_.clear();
    instanced_ = false;
}

// Copies once; later edits to sharedMaterials do not show until SetSharedMaterial resets the
// copies. A null entry stays null so that slot numbers match the shared list.
std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    if (!instanced_) {
        instances_.clear();
        for (const auto& shared : sharedMaterials) {
            auto copy = shared ? std::make_shared<Material>(*shared) : nullptr;
            if (copy) copy->name += " (Instance)";
            instances_.push_back(std::move(copy));
        }
        instanced_ = true;
    }
    return instances_;
}

Material* Renderer::material() {
    auto& own = materials();
    return own.empty() ? nullptr : own.front().get();
}

const std::vector<std::shared_ptr<Material>>& Renderer::activeMaterials() const {
    return instanced_ ? instances_ : sharedMaterials;
}

int Renderer::renderQueue() const {
    const auto& active = activeMaterials();
    return !active.empty() && active.front() ? active.front()->renderQueue() : RenderQueue::Geometry;
}

Vector3 Renderer::SortCenter() const { return transform().position(); }

void Renderer::Draw(const CameraView& view) {
    // The setting is shared by all drawing, so it is put back to true for whatever draws next.
    Graphics::SetReceivingShadows(receiveShadows);
    for (const auto& m : activeMaterials())
        if (m) DrawGeometry(*m, view, 0);
    Graphics::SetReceivingShadows(true);
}

void Renderer::OnEnable() { World::Current().System<RenderSystem>().Add(this); }
void Renderer::OnDisable() {
    // Looks the system up and accepts null, since there may be no render system left to leave.
    if (auto* system = World::Current().FindSystem<RenderSystem>()) system->Remove(this);
}

}  // namespace engine
