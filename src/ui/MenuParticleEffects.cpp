/*
 * Drives two particle systems from the pointer and keeps their off-screen image as large as the
 * screen. Awake builds the image and connects it to the effect camera and the raw image. Each
 * Update then resizes it, checks the setting, reads one pointer state and turns it into a world
 * point for the burst and the trail. The editor-set references may be missing or destroyed, so
 * each use goes through alive() and skips what is gone.
 */
#include "ui/MenuParticleEffects.h"

#include "core/GameManager.h"
#include "core/SettingsManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screen.h"

namespace {

/// The frame's pointer: the first touch, else the mouse's primary button.
struct Pointer {
    engine::Vector2 position{0, 0};
    bool down = false, held = false, up = false;
};

Pointer FramePointer() {
    Pointer pointer;
    // While a touch exists the mouse is not read at all, so one finger cannot count as two
    // pointers.
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        pointer.position = touch.position;
        pointer.down = touch.phase == engine::TouchPhase::Began;
        pointer.up = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        // The frame in which a touch begins is both down and held; the frame in which it ends is
        // up only.
        pointer.held = !pointer.up;
        return pointer;
    }
    pointer.position = engine::Input::mousePosition();
    pointer.down = engine::Input::GetMouseButtonDown(0);
    pointer.held = engine::Input::GetMouseButton(0);
    pointer.up = engine::Input::GetMouseButtonUp(0);
    return pointer;
}

}  // namespace

void MenuParticleEffects::Describe(engine::TypeBuilder<MenuParticleEffects>& t) {
    PAGELUME_FIELDS(t, mouseEffectTrail, mouseEffectBurst, effectCamera, baseRenderTxtr, effectsRawImage);
}

bool MenuParticleEffects::IsCursorEyeCandyDisabled() { return SettingsManager::disablePointerTrailFx(); }

void MenuParticleEffects::Awake() {
    Instance = this;
    if (!baseRenderTxtr) return;  // no off-screen image: the particles draw with the scene
    origPFXRawImageSize = {baseRenderTxtr->width(), baseRenderTxtr->height()};
    // The base texture only lends its format: the copy takes over depth and antialiasing and is
    // then resized, so the shared asset keeps its own size.
    newRenderTxtr = std::make_shared<engine::RenderTexture>(baseRenderTxtr->width(), baseRenderTxtr->height(),
                                                            baseRenderTxtr->depth(), baseRenderTxtr->antiAliasing());
    newRenderTxtr->Resize(engine::Screen::width(), engine::Screen::height());
    if (engine::RawImage* image = effectsRawImage.alive()) image->texture = newRenderTxtr;
    if (engine::Camera* camera = effectCamera.alive()) {
        camera->targetTexture = newRenderTxtr;
        camera->Render();
    }
}

void MenuParticleEffects::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Reads screenPoint, so that must be set first. Without a main camera the screen point is returned
// unconverted.
engine::Vector3 MenuParticleEffects::WorldPoint() const {
    engine::Camera* camera = GameManager::mainCamera.alive();
    return camera ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
}

// Only empties and moves the burst; the caller has to call Play. Clearing first keeps particles of
// the previous burst from showing up at the new point.
void MenuParticleEffects::RestartBurstAt(const engine::Vector3& point) {
    engine::ParticleSystem* burst = mouseEffectBurst.alive();
    if (!burst) return;
    burst->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    burst->Clear(true);
    burst->transform().SetPosition(point);
}

void MenuParticleEffects::ClearEffects() {
    for (engine::ParticleSystem* effect : {mouseEffectTrail.alive(), mouseEffectBurst.alive()})
        if (effect) {
            effect->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
            effect->Clear(true);
        }
}

void MenuParticleEffects::Update() {
    // The window can be resized: the image follows, so particles stay under the pointer.
    if (newRenderTxtr) newRenderTxtr->Resize(engine::Screen::width(), engine::Screen::height());
    // Switched off (often by the very tap that started a trail): nothing may keep glowing.
    const bool off = IsCursorEyeCandyDisabled();
    // Acts only on the change from on to off, so the clearing happens once and not in each frame
    // the setting stays on.
    if (off && !effectsOff_) ClearEffects();
    effectsOff_ = off;
    if (off) return;
    const Pointer pointer = FramePointer();
    const engine::Camera* camera = effectCamera.alive();
    // The z value is the distance from the camera at which the conversion in WorldPoint places the
    // particles.
    screenPoint = engine::Vector3(pointer.position, camera ? camera->farClipPlane : 0.0f);
    const engine::Vector3 point = WorldPoint();
    engine::ParticleSystem* trail = mouseEffectTrail.alive();
    // The three tests are independent, not exclusive: a mouse click that goes down and up within
    // one frame starts the trail, stops it again and leaves the burst playing.
    if (pointer.down) {
        RestartBurstAt(point);
        if (engine::ParticleSystem* burst = mouseEffectBurst.alive()) burst->Play();
        if (trail) trail->Play();
    }
    if (pointer.held && trail) trail->transform().SetPosition(point);
    if (pointer.up) {
        RestartBurstAt(point);
        // StopEmitting lets particles already in the air live out their time, unlike ClearEffects,
        // which removes them at once.
        if (trail) trail->Stop(true, engine::ParticleStopBehavior::StopEmitting);
        if (engine::ParticleSystem* burst = mouseEffectBurst.alive()) burst->Play();
    }
}
