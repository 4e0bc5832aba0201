#pragma once
// The AR session component of the first scene: turns camera scanning on and off,
// and loads the current book's target dataset once tracking has started.
#include "ar/OnChangeScanningStateEvent.h"
#include "core/ARScanningSession.h"
#include "platform/engine/TypeBuilder.h"

class PagelumeVuforiaHandler final : public ARScanningSession {
public:
    static void Describe(engine::TypeBuilder<PagelumeVuforiaHandler>& t);

    /// Editor-wired: told of every scanning change (true: just turned off).
    OnChangeScanningStateEvent onChangeScanningState;

    /// Turns scanning on or off; off also tears down the book's datasets and the camera.
    void SetARScanningState(bool isActive) override;
    /// Run once tracking has started: loads the current book's dataset.
    void OnVuforiaStarted();

    /// Asks the renderer for its legacy path.
    void Awake() override;
    /// Scanning starts off.
    void Start() override;
    /// Listens for tracking's started notification.
    void OnEnable() override;
    /// Stops listening for it.
    void OnDisable() override;

private:
    void TearDownSession();
    int startedCallback_ = 0;
};
