/*
 * Turns the marker towards the camera without tilting it up or down.
 */
#include "lessons/explore/LandformIndicatorScript.h"

#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"

void LandformIndicatorScript::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 eye = camera->transform().position();
    engine::Transform& marker = transform();
    const engine::Vector3 level(eye.x, marker.position().y, eye.z);
    // With the camera straight above or below, there is no direction to look in, so the rotation
    // stays.
    if (level != marker.position()) marker.LookAt(level);
}
