/*
 * Stateless helpers that answer whether a press began this frame and what lies under the pointer.
 * The press tests and Cast are independent, so a caller combines them itself.
 */
#include "toolkit/ScreenTap.h"

#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Camera.h"

using engine::Input;

// The count is tested first because GetTouch(0) needs a touch to exist.
bool ScreenTap::TouchBegan() { return Input::touchCount() > 0 && Input::GetTouch(0).phase == engine::TouchPhase::Began; }

bool ScreenTap::PointerWentDown() { return Input::GetMouseButtonDown(0) || TouchBegan(); }

std::optional<engine::RaycastHit> ScreenTap::Cast(const engine::Camera* camera) {
    if (!camera) camera = engine::Camera::main();
    // Having no camera gives the caller the same empty result as hitting nothing.
    if (!camera) return std::nullopt;
    const engine::Vector2 pointer = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    return engine::Physics::Raycast(camera->ScreenPointToRay(engine::Vector3(pointer, 0)));
}

engine::Camera* ScreenTap::FirstCamera() {
    const auto cameras = engine::Camera::allCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

engine::Camera* ScreenTap::MainOrFirstCamera() {
    engine::Camera* main = engine::Camera::main();
    return main ? main : FirstCamera();
}
