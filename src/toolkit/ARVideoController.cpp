/*
 * Drives one video player from two sets of controls, one in the world and one in full screen.
 * Start configures the player and launches AutoPlay, which prepares the video, starts it and
 * arranges the rewind at its end. Update copies the playback position to both sliders and times
 * the hiding of the full-screen controls. isPlaying and isSeeking gate that work, while isPaused
 * remembers across a seek whether playback should resume.
 */
#include "toolkit/ARVideoController.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "toolkit/FacingViewer.h"
#include "toolkit/MainChannel.h"

namespace {
constexpr float kFullCanvasDistance = 0.2f;

void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// Does nothing for a missing object or one without a canvas.
void SetEventCamera(const engine::Ref<engine::SceneObject>& o, engine::Camera* camera) {
    if (auto* canvas = o ? o->GetComponent<engine::Canvas>() : nullptr) canvas->worldCamera = camera;
}

// Sets the value without notifying, so progress written by the code is not taken for a drag by the
// viewer.
void SetSlider(const engine::Ref<engine::Slider>& slider, float value) {
    if (slider) slider->SetValueWithoutNotify(value);
}
}  // namespace

void ARVideoController::Describe(engine::TypeBuilder<ARVideoController>& t) {
    t.Field("enabled", &ARVideoController::enabled);
    PAGELUME_FIELDS(t, vPlayer, vidRaw, UIWorldVid, UIWorldCtrl, UIFullCanvas, worldPlayBtn, worldSlider, fullPlayBtn,
                    fullWorldBtn, fullSlider, autoHideTime, iconPlay, iconPause);
    PAGELUME_OPERATIONS(t, TogglePlayPause, ToggleScreen, ShowFullScCtrl, SeekStart, SeekEnd, ResetPlayer, AutoPlay);
}

void ARVideoController::Start() {
    isPaused = isSeeking = isFullScreen = isFullCtrlVisible = false;
    hideCounter = 0;
    engine::Camera* camera = FirstCamera();
    SetEventCamera(UIWorldCtrl, camera);
    SetEventCamera(UIFullCanvas, camera);
    if (auto* canvas = UIFullCanvas ? UIFullCanvas->GetComponent<engine::Canvas>() : nullptr)
        canvas->planeDistance = kFullCanvasDistance;
    SetShown(UIFullCanvas, false);
    if (fullSlider) sFull = fullSlider->GetComponent<engine::Slider>();
    if (worldSlider) sWorld = worldSlider->GetComponent<engine::Slider>();
    // The player's sound is routed to the main channel, which has to be fetched before it is set
    // as the target source below.
    aSource = MainChannel();
    if (vPlayer) {
        vPlayer->waitForFirstFrame = true;
        vPlayer->aspectRatio = engine::VideoAspectRatio::FitInside;
        vPlayer->audioOutputMode = engine::VideoAudioOutputMode::AudioSource;
        vPlayer->SetTargetAudioSource(0, aSource.get());
        vPlayer->isLooping = false;
        vPlayer->playOnAwake = false;
        vPlayer->renderMode = engine::VideoRenderMode::RenderTexture;
    }
    StartTask(AutoPlay());
}

engine::FrameTask ARVideoController::AutoPlay() {
    if (!vPlayer) co_return;
    vPlayer->Prepare();
    if (!vPlayer->isPrepared()) co_await engine::Seconds(2);
    // Checked again because the player may have gone during the wait.
    if (!vPlayer) co_return;
    if (vidRaw) vidRaw->texture = videoTexture();
    SetIcons(iconPause);
    TakeDuration();
    isPlaying = true;
    vPlayer->Play();
    // Holds a Ref rather than a bare this, so an end reached after the controller is gone does
    // nothing.
    vPlayer->loopPointReached.AddListener([self = engine::Ref<ARVideoController>(this)] {
        if (self) self->ResetPlayer();
    });
}

// Length in seconds from the frame count: 300 frames at 30 per second give 10. A rate of 0 leaves
// the length at 0, which Update treats as unknown and tries again once the player is prepared.
void ARVideoController::TakeDuration() {
    const float rate = vPlayer ? vPlayer->frameRate() : 0;
    tDuration = rate > 0 ? static_cast<float>(vPlayer->frameCount()) / rate : 0;
}

void ARVideoController::Update() {
    // Runs before the early return, so the picture is followed while paused or seeking too.
    if (vPlayer) picture_.Follow(*vPlayer);
    if (!isPlaying || isSeeking || !vPlayer) return;
    if (tDuration <= 0 && vPlayer->isPrepared()) TakeDuration();  // a video prepared late
    tCurrent = static_cast<float>(vPlayer->time());
    if (tDuration > 0) {  // an unknown length reports no progress rather than 0 / 0
        progressTime = tCurrent / tDuration;
        SetSlider(sFull, progressTime);
        SetSlider(sWorld, progressTime);
    }
    // Reached only during playback, so the controls stay up while the video is paused. Any call to
    // ShowFullScCtrl restarts the count.
    if (!isFullCtrlVisible) return;
    hideCounter += engine::Time::deltaTime();
    if (hideCounter > autoHideTime) {
        SetFullControlsShown(false);
        hideCounter = 0;
    }
}

void ARVideoController::TogglePlayPause() {
    if (!vPlayer) return;
    if (isPlaying) {
        isPlaying = false;
        isPaused = true;
        vPlayer->Pause();
        SetIcons(iconPlay);
    } else {
        isPlaying = true;
        isPaused = false;
        vPlayer->Play();
        SetIcons(iconPause);
    }
    // Using the button counts as activity: the controls are shown again and their hiding time
    // starts over.
    if (isFullScreen) ShowFullScCtrl();
}

void ARVideoController::ShowFullScCtrl() {
    SetFullControlsShown(true);
    hideCounter = 0;
}

void ARVideoController::SetFullControlsShown(bool shown) {
    SetShown(fullPlayBtn, shown);
    SetShown(fullWorldBtn, shown);
    SetShown(fullSlider, shown);
    isFullCtrlVisible = shown;
}

// The target camera must be set before ShowNearPlaneScreen, which reads it back from the player.
// The world screen and controls are hidden for as long as the full-screen canvas shows.
void ARVideoController::ToggleScreen() {
    isFullScreen = !isFullScreen;
    if (vPlayer) {
        vPlayer->renderMode =
            isFullScreen ? engine::VideoRenderMode::CameraNearPlane : engine::VideoRenderMode::RenderTexture;
        if (isFullScreen) vPlayer->targetCamera = FirstCamera();
    }
    SetShown(UIWorldVid, !isFullScreen);
    SetShown(UIWorldCtrl, !isFullScreen);
    SetShown(UIFullCanvas, isFullScreen);
    ShowNearPlaneScreen(isFullScreen);
    if (isFullScreen) ShowFullScCtrl();
}

// Stops Update from writing to the sliders, so progressTime keeps the position from before the
// drag. isPaused is left alone for SeekEnd to read.
void ARVideoController::SeekStart() {
    isSeeking = true;
    isPlaying = false;
    if (vPlayer) vPlayer->Pause();
}

void ARVideoController::SeekEnd() {
    // Update gives both sliders progressTime, so the one that now differs is the one dragged; if
    // both differ, the full-screen slider wins.
    if (sWorld && sWorld->value() != progressTime) seekTime = sWorld->value();
    if (sFull && sFull->value() != progressTime) seekTime = sFull->value();
    isSeeking = false;
    isPlaying = true;
    if (!vPlayer) return;
    // seekTime is a fraction of the video, not seconds: 0.25 of 300 frames seeks to frame 75.
    vPlayer->SetFrame(static_cast<long>(seekTime * static_cast<float>(vPlayer->frameCount())));
    if (!isPaused) vPlayer->Play();
}

// Relies on isPlaying being true when the end is reached: the toggle then pauses the player and,
// in full screen, brings the controls back. The sliders are set by hand because Update stops
// writing them once paused.
void ARVideoController::ResetPlayer() {
    TogglePlayPause();
    if (vPlayer) vPlayer->SetFrame(0);
    SetIcons(iconPlay);
    SetSlider(sFull, 0);
    SetSlider(sWorld, 0);
}

void ARVideoController::SetIcons(const std::shared_ptr<engine::Sprite>& icon) {
    for (const auto* button : {&worldPlayBtn, &fullPlayBtn})
        if (auto* image = *button ? (*button)->GetComponent<engine::Image>() : nullptr) image->sprite = icon;
}

// The full-screen picture: a quad just beyond the camera's near plane, as large
// as fits whole in the view with the video's proportions.
void ARVideoController::ShowNearPlaneScreen(bool shown) {
    // Null without a player or when its target is not a camera; the quad is then hidden, if it was
    // ever made.
    auto* camera = vPlayer ? dynamic_cast<engine::Camera*>(vPlayer->targetCamera.get()) : nullptr;
    if (!shown || !camera) return SetShown(nearPlaneScreen_, false);
    // Made on first use and reused afterwards. As a child of the camera it moves with the view.
    if (!nearPlaneScreen_) {
        engine::SceneObject& screen = engine::CreateObject("Video near plane", &camera->transform());
        screen.AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Quad();
        auto material = std::make_shared<engine::Material>("Unlit/Texture");
        material->SetMainTexture(videoTexture());
        material->renderQueueOverride = engine::RenderQueue::Overlay;
        screen.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        nearPlaneScreen_ = &screen;
    }
    // The one percent margin keeps the quad from being clipped by the near plane.
    const float distance = camera->nearClipPlane * 1.01f;
    // Height of the view at that distance: at 0.101 with a 60 degree field, 2 * 0.101 * tan(30°)
    // is about 0.117.
    const float viewHeight = 2 * distance * std::tan(glm::radians(camera->fieldOfView) / 2);
    const float viewWidth = viewHeight * camera->aspect();
    const auto& picture = *videoTexture();
    const float videoAspect = static_cast<float>(picture.width()) / static_cast<float>(std::max(picture.height(), 1));
    // The tighter side decides the size. A 16:9 video in a view of aspect 0.5 takes the full width
    // and a height of width / 1.78; a video narrower than the view takes the full height.
    const bool widerThanView = videoAspect > camera->aspect();
    const float width = widerThanView ? viewWidth : viewHeight * videoAspect;
    const float height = widerThanView ? viewWidth / videoAspect : viewHeight;
    engine::Transform& t = nearPlaneScreen_->transform();
    t.SetLocalPosition({0, 0, distance});
    t.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    t.SetLocalScale({width, height, 1});
    nearPlaneScreen_->SetActive(true);
}

// The quad hangs under the camera, not under this object, so it would outlive the controller if it
// were not destroyed here.
void ARVideoController::OnDestroy() {
    if (nearPlaneScreen_) engine::Destroy(nearPlaneScreen_.get());
}
