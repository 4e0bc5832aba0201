#include "ar/CameraFocusController.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/tracking/scene/TrackingSystem.h"

void CameraFocusController::Describe(engine::TypeBuilder<CameraFocusController>& t) {
    PAGELUME_FIELDS(t, mVuforiaStarted);
    PAGELUME_OPERATIONS(t, StartAfterVuforia, SetAutofocus);
}

// Registered once for the component's life: enabling it again for every AR session
// must not make the focus be set once more per earlier session.
void CameraFocusController::OnEnable() {
    if (startedCallback_ == 0)
        startedCallback_ =
            engine::World::Current().System<tracking::TrackingSystem>().RegisterStartedCallback([this] { StartAfterVuforia(); });
}

void CameraFocusController::OnDestroy() {
    if (auto* system = engine::World::Current().FindSystem<tracking::TrackingSystem>())
        system->UnregisterStartedCallback(startedCallback_);
}

void CameraFocusController::StartAfterVuforia() {
    engine::Log("StartAfterVuforia");
    mVuforiaStarted = true;
    SetAutofocus();
}

void CameraFocusController::SetAutofocus() {
    engine::World::Current().System<tracking::TrackingSystem>().Camera().SetFocusMode(tracking::FocusMode::ContinuousAuto);
}

void CameraFocusController::OnApplicationPause(bool paused) {
    if (!paused && mVuforiaStarted) SetAutofocus();
}
