/*
 * Turns the tracker's status changes for a sample page into showing or hiding that page's content.
 * A change from lost to found records the target's name and ends in OnTrackingFound, which
 * switches the target's own components on and then adds the copy. A change to a status that is not
 * found ends in OnTrackingLost, which reverses both steps. The name goes to the GameManager
 * instance and to its static currentImageTargetName.
 */
#include "ar/PreloadedTrackableEventHandler.h"

#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/Canvas.h"

namespace {

bool IsFound(tracking::TrackingStatus status) {
    return status == tracking::TrackingStatus::DETECTED || status == tracking::TrackingStatus::TRACKED ||
           status == tracking::TrackingStatus::EXTENDED_TRACKED;
}

// Renderers, colliders and canvases of the target and everything under it,
// inactive ones included, switched together.
void SetShown(engine::SceneObject& target, bool shown) {
    for (auto* renderer : target.GetComponentsInChildren<engine::Renderer>(true)) renderer->SetEnabled(shown);
    for (auto* collider : target.GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(shown);
    for (auto* canvas : target.GetComponentsInChildren<engine::Canvas>(true)) canvas->SetEnabled(shown);
}

void SetTargetName(std::string name) {
    if (GameManager* manager = GameManager::Instance()) manager->SetTargetName(std::move(name));
}

}  // namespace

void PreloadedTrackableEventHandler::Describe(engine::TypeBuilder<PreloadedTrackableEventHandler>& t) {
    PAGELUME_FIELDS(t, experience, mTrackableBehaviour, m_PreviousStatus, m_NewStatus);
    PAGELUME_OPERATIONS(t, OnTrackingFound, OnTrackingLost);
}

// A change between two found statuses is the same page still in view: finding it
// again would stack a further copy of the experience on it.
void PreloadedTrackableEventHandler::OnTrackableStateChanged(tracking::TrackingStatus previousStatus,
                                                             tracking::TrackingStatus newStatus) {
    // Stored before the early return below, so the fields also show changes that are otherwise
    // ignored, such as TRACKED to EXTENDED_TRACKED.
    m_PreviousStatus = static_cast<int>(previousStatus);
    m_NewStatus = static_cast<int>(newStatus);
    const std::string name = TrackableName();
    if (IsFound(newStatus)) {
        if (IsFound(previousStatus)) return;
        engine::Log("Trackable " + name + " found");
        SetTargetName(name);
        GameManager::currentImageTargetName = name;
        OnTrackingFound();
    } else if (previousStatus == tracking::TrackingStatus::TRACKED && newStatus == tracking::TrackingStatus::NO_POSE) {
        engine::Log("Trackable " + name + " lost");
        SetTargetName("");
        GameManager::currentImageTargetName.clear();
        OnTrackingLost();
    } else {
        // Reached for example by EXTENDED_TRACKED to NO_POSE: the static name is cleared, while
        // the name held by the GameManager instance stays.
        GameManager::currentImageTargetName.clear();
        OnTrackingLost();
    }
}

void PreloadedTrackableEventHandler::OnTrackingFound() {
    // Runs before the copy is made, so the copy keeps the enabled states its original gives it.
    SetShown(sceneObject(), true);
    SetTargetName(sceneObject().name);
    if (const engine::SceneObject* original = experience.alive()) engine::Instantiate(*original, &transform());
}

void PreloadedTrackableEventHandler::OnTrackingLost() {
    SetShown(sceneObject(), false);
    // The count check matters because a loss can be reported with no copy in place, for instance
    // when no experience is set.
    if (transform().childCount() > 0) engine::Destroy(&transform().GetChild(0)->sceneObject());
}
