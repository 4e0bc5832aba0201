/*
 * Turns touches and mouse presses into scene hits, leaving out those that land on a usable
 * on-screen control. TouchRay and TouchRayHit build on TapAnywhere and see touches only, while
 * PointerRayHit builds on PointerPress and takes the mouse too. RayAt and HitAt cast from a given
 * point without any control check, so their callers must make it themselves.
 */
#include "lessons/common/LessonTap.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Selectable.h"

using namespace engine;

bool LessonTap::TapAnywhere() {
    if (Input::touchCount() == 0) return false;
    const Touch first = Input::GetTouch(0);
    // Began holds only as the finger goes down, so a held finger is not a new tap.
    return first.phase == TouchPhase::Began && !OnScreenControl(first.position);
}

std::optional<Vector2> LessonTap::PointerPress() {
    std::optional<Vector2> at;
    // The mouse is asked first; a touch counts only when no button went down this frame.
    if (Input::GetMouseButtonDown(0))
        at = Input::mousePosition();
    else if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)
        at = Input::GetTouch(0).position;
    if (at && OnScreenControl(*at)) return std::nullopt;
    return at;
}

SceneObject* LessonTap::TouchRayHit(const Camera* camera) {
    const auto hit = TouchRay(camera);
    return hit ? &hit->sceneObject() : nullptr;
}

std::optional<RaycastHit> LessonTap::TouchRay(const Camera* camera) {
    // TapAnywhere also guarantees that touch 0 exists for the next line.
    if (!camera || !TapAnywhere()) return std::nullopt;
    return RayAt(*camera, Input::GetTouch(0).position);
}

std::optional<RaycastHit> LessonTap::RayAt(const Camera& camera, Vector2 screenPoint) {
    return Physics::Raycast(camera.ScreenPointToRay(Vector3(screenPoint, 0)));
}

SceneObject* LessonTap::PointerRayHit(const Camera* camera) {
    const auto at = PointerPress();
    if (!at) return nullptr;
    // A null camera falls back to the main one here, whereas TouchRay then reports no hit.
    if (!camera) camera = Camera::main();
    return camera ? HitAt(*camera, *at) : nullptr;
}

SceneObject* LessonTap::HitAt(const Camera& camera, Vector2 screenPoint) {
    const auto hit = RayAt(camera, screenPoint);
    return hit ? &hit->sceneObject() : nullptr;
}

Camera* LessonTap::FirstCamera() {
    const auto cameras = Camera::allCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

bool LessonTap::OnScreenControl(Vector2 screenPoint) {
    const EventSystem* events = World::Current().FindSystem<EventSystem>();
    SceneObject* top = events ? events->RaycastTop(screenPoint) : nullptr;
    SceneObject* control = EventSystem::GetEventHandler<Selectable>(top);
    auto* selectable = control ? EventSystem::Handler<Selectable>(*control) : nullptr;
    // Decoration without a Selectable, or a control that is not interactable, does not block the
    // tap, which goes on to the scene.
    return selectable && selectable->IsInteractable();
}
