/*
 * Loads a page's experience when its image target comes into view and removes it when the target
 * is lost. Status changes are reduced to found or lost; a find whose name matches
 * pagelumeTrackable passes the title, size and transform to GameManager, then starts the bundle
 * check as a task of this handler. Loss stops that task, unloads the experience and resets the AR
 * screen. OnDisable does only the stopping and unloading.
 */
#include "ar/CustomTrackableEventHandler.h"

#include "ar/ARPanel.h"
#include "ar/TargetTableName.h"
#include "content/AssetBundleManager.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "platform/engine/Log.h"
#include "platform/tracking/scene/ARBehaviour.h"
#include "ui/MessageBoxPanel.h"

namespace {

// A missing AR behaviour and a disabled one both count as not running, and status changes are then
// ignored.
bool ARRunning() {
    const tracking::ARBehaviour* ar = tracking::ARBehaviour::Instance();
    return ar && ar->IsActiveAndEnabled();
}

bool IsFound(tracking::TrackingStatus status) {
    return status == tracking::TrackingStatus::DETECTED || status == tracking::TrackingStatus::TRACKED;
}

}  // namespace

void CustomTrackableEventHandler::Describe(engine::TypeBuilder<CustomTrackableEventHandler>& t) {
    t.Base<TrackableEventHandler>();
    PAGELUME_FIELDS(t, pagelumeTrackable);
    PAGELUME_OPERATIONS(t, OnTrackingFound, OnTrackingLost, LoadARScene, UnloadARScene);
}

// A change between two found statuses (detected and tracked) is the same page
// still in view: finding it again would load its experience a second time.
void CustomTrackableEventHandler::OnTrackableStateChanged(tracking::TrackingStatus previousStatus,
                                                          tracking::TrackingStatus newStatus) {
    if (!ARRunning()) return;
    // TRACKED to DETECTED does nothing, while a change between two statuses that are not found
    // runs OnTrackingLost again, so that method must bear being repeated.
    if (!IsFound(newStatus))
        OnTrackingLost();
    else if (!IsFound(previousStatus))
        OnTrackingFound();
}

void CustomTrackableEventHandler::OnTrackingFound() {
    const std::string name = TrackableName();
    engine::Log("Track Found : " + name + " found!");
    GameManager::currentImageTargetName = name;
    // The current target name is already recorded at this point, even if the target does not match
    // this handler's record and nothing is loaded.
    if (TargetTableName(name) != pagelumeTrackable.trackableName) return;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    manager->SetTargetName(pagelumeTrackable.experiencetitle);
    manager->SetTargetSizeMultiplier(pagelumeTrackable.expSizeMultiplier);
    manager->SetCurrentTrackableTrasform(&transform());
    LoadARScene();
}

void CustomTrackableEventHandler::LoadARScene() {
    ARPanel::SetExperienceTitle(pagelumeTrackable.experiencetitle);
    if (ARPanel* panel = ARPanel::Instance) {
        panel->SetARMessage(true, "Loading...");
        if (engine::SceneObject* button = panel->redownloadBtn.alive()) button->SetActive(true);
    }
    // Started on this handler so that StopAllTasks, on loss or disabling, also ends a check still
    // in progress.
    if (AssetBundleManager* content = AssetBundleManager::Instance())
        StartTask(content->CheckAssetBundle(pagelumeTrackable.assetBundleName, true));
}

void CustomTrackableEventHandler::OnTrackingLost() {
    const std::string name = TrackableName();
    engine::Log("Trackable " + name + " lost!");
    GameManager::currentImageTargetName.clear();
    ARPanel* panel = ARPanel::Instance;
    if (panel) {
        panel->SetARMessage(false, "");
        if (engine::SceneObject* button = panel->redownloadBtn.alive()) button->SetActive(false);
    }
    // Tasks stop before the unload, so a load still under way cannot resume after it.
    StopAllTasks();
    UnloadARScene();
    SoundManager::StopAllSounds();
    if (panel) {
        ARPanel::SetExperienceTitle("");
        // Closing the box shows the info button, so the button must be hidden after it, not
        // before.
        panel->ShowExpInfoBox(false);
        panel->ShowExpInfoButton(false);
        panel->SetExpInfoDesc("");
    }
    MessageBoxPanel::ForceClose();
}

void CustomTrackableEventHandler::UnloadARScene() {
    // With no current scene name there is nothing to unload, and the title and children stay
    // untouched.
    if (GameManager::currentSceneName.empty()) return;
    if (GameManager* manager = GameManager::Instance()) manager->SetTargetName("");
    // The first child is taken to be the experience; other children are left alone.
    if (transform().childCount() > 0) engine::Destroy(&transform().GetChild(0)->sceneObject());
    AssetBundleManager::UnloadTrackedARScene();
}

// The target object is being disabled or destroyed (scanning turned off): the
// experience goes with it; the AR screen is left as it is.
void CustomTrackableEventHandler::OnDisable() {
    StopAllTasks();
    UnloadARScene();
}
