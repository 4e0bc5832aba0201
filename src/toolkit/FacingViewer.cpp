/*
 * Turns an object's back, where label text reads, towards a camera or a point, and finds a camera
 * to face.
 */
#include "toolkit/FacingViewer.h"

#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"

engine::Camera* FirstCamera() {
    const auto cameras = engine::Camera::allCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

engine::Camera* MainOrFirstCamera() {
    engine::Camera* main = engine::Camera::main();
    return main ? main : FirstCamera();
}

void LookAtCameraFlipped(engine::Transform& transform, const engine::Camera& camera) {
    transform.LookAt(camera.transform().position());
    transform.Rotate(engine::Vector3(0, 180, 0));
}

void LookAwayFrom(engine::Transform& transform, const engine::Vector3& point) {
    // The point mirrored through the object: on one axis, from 1, a point at 4 gives 2 - 4 = -2.
    transform.LookAt(2.0f * transform.position() - point);
}
