/*
 * Settles once which camera the session uses and gives the tracking system a factory that makes
 * its frame source. A --camera text was already accepted by ParseCommandLine, so it is parsed here
 * without a check.
 */
#include "CameraSetup.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/tracking/WebcamSource.h"
#include "platform/tracking/scene/CameraChoice.h"
#include "platform/tracking/scene/SyntheticCameraPanel.h"
#include "platform/tracking/scene/TrackingSystem.h"

namespace {

// The first webcam when a window is open and it opens; otherwise why not.
tracking::CameraChoice DefaultChoice(std::string& reason) {
    if (!engine::World::Current().System<engine::RenderSystem>().window()) {
        reason = "no window";
        return {tracking::CameraChoice::Kind::Synthetic, 0, ""};
    }
    tracking::WebcamSource webcam(0);
    // Opening is only a trial, and a failure fills in the reason that is logged. The webcam is
    // closed again because the tracker gets its own source from the factory.
    if (!webcam.Open(reason)) return {tracking::CameraChoice::Kind::Synthetic, 0, ""};
    webcam.Close();
    return {tracking::CameraChoice::Kind::Webcam, 0, ""};
}

}  // namespace

void SetUpCamera(const AppOptions& options) {
    std::string error, reason;
    const tracking::CameraChoice choice =
        options.camera.empty() ? DefaultChoice(reason) : *tracking::CameraChoice::Parse(options.camera, error);
    engine::Log("Camera: " + choice.Describe() + (reason.empty() ? "" : " (" + reason + ")"));

    auto& tracking = engine::World::Current().System<tracking::TrackingSystem>();
    tracking.SetLockstep(options.virtualClock);
    std::shared_ptr<tracking::SyntheticCamera> synthetic;
    if (choice.kind == tracking::CameraChoice::Kind::Synthetic)
        synthetic = engine::CreateObject("SyntheticCamera").AddComponent<tracking::SyntheticCameraPanel>()->camera;
    // Captured by value because the factory outlives this function; the shared pointer keeps the
    // synthetic camera alive with it.
    tracking.SetFrameSourceFactory([choice, synthetic] {
        return choice.MakeSource([&] { return synthetic->MakeSource(); });
    });
}
