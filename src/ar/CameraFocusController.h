#pragma once
// On the main camera: puts the AR camera into continuous auto-focus once tracking
// has started, and again on every resume from pause after that.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class CameraFocusController final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CameraFocusController>& t);

    /// Set the first time tracking reports that it has started; never reset.
    bool mVuforiaStarted = false;

    /// Run when tracking has started.
    void StartAfterVuforia();
    /// Continuous auto-focus on the AR camera.
    void SetAutofocus();

    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    int startedCallback_ = 0;
};
