/*
 * Sorts taps by what was hit: a trigger is destroyed and uncovers the lobes, a listed lobe becomes
 * the selection, and other objects are ignored. The object's name serves as both label text and
 * clip name, so renaming a lobe affects both.
 */
#include "lessons/explore/BrainScript.h"

#include <algorithm>

#include "lessons/common/LessonLabel.h"
#include "lessons/common/LessonSound.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Renderer.h"

namespace {

void SetMaterial(engine::SceneObject* lobe, const std::shared_ptr<engine::Material>& material) {
    if (auto* renderer = lobe ? lobe->GetComponent<engine::Renderer>() : nullptr; renderer && material)
        renderer->SetSharedMaterial(material);
}

}  // namespace

void BrainScript::OnTapped(engine::SceneObject& hit) {
    const auto* collider = hit.GetComponent<engine::Collider>();
    if (collider && collider->isTrigger) {
        engine::Destroy(&hit);
        ObjectSwitch::SetShown(lobes, true);
        return;
    }
    if (std::none_of(lobes.begin(), lobes.end(), [&](const ObjectRef& lobe) { return lobe.get() == &hit; })) return;
    // Resetting every lobe first means the previous selection need not be remembered.
    for (const ObjectRef& lobe : lobes) SetMaterial(lobe.get(), unselectedLobeMat);
    SetMaterial(&hit, selectedLobeMat);
    LessonLabel::SetText(lobePanel.get(), hit.name);
    LessonSound::PlayOnMain(hit.name);
}
