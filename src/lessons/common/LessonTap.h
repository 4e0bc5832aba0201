#pragma once
// The four ways a lesson script notices a tap: tap anywhere, a touch ray from the
// script's camera, a pointer ray from the main camera, and the engine's collider
// tap (OnMouseDown). A touch or click that begins on an interactable control of
// the screen UI is never a lesson tap, so pressing a screen button does not also
// play the page.
#include <optional>

#include "platform/engine/Math.h"
#include "platform/engine/physics/RaycastHit.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

struct LessonTap {
    /// The first touch is in its began phase this frame (further fingers are ignored).
    static bool TapAnywhere();
    /// Where the primary pointer went down this frame (a touch counts), if it did.
    static std::optional<engine::Vector2> PointerPress();
    /// On a tap-anywhere frame: the first collider hit along the ray from the camera
    /// through the first touch, or null.
    static engine::SceneObject* TouchRayHit(const engine::Camera* camera);
    /// The same as a full hit (where the ray met the collider), for scripts that place things there.
    static std::optional<engine::RaycastHit> TouchRay(const engine::Camera* camera);
    /// The first hit along the ray from the camera through a screen point.
    static std::optional<engine::RaycastHit> RayAt(const engine::Camera& camera, engine::Vector2 screenPoint);
    /// On a pointer press: the first collider hit along the ray from the main camera
    /// (or camera, when given) through the pointer, or null.
    static engine::SceneObject* PointerRayHit(const engine::Camera* camera = nullptr);
    /// The object of the first collider hit from the camera through a screen point, or null.
    static engine::SceneObject* HitAt(const engine::Camera& camera, engine::Vector2 screenPoint);
    /// The script camera: the first enabled camera (the AR camera), or null.
    static engine::Camera* FirstCamera();
    /// True when the point lies on an interactable control of the screen UI.
    static bool OnScreenControl(engine::Vector2 screenPoint);
};

/// Waits for the next press of the primary pointer anywhere (a touch counts).
struct NextPointerPress {
    bool keepWaiting() const { return !LessonTap::PointerPress(); }
};
