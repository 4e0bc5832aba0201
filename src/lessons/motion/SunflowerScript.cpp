/*
 * Moves the light before turning the head, so the head aims at this frame's light position. An
 * unset object makes the step that needs it do nothing.
 */
#include "lessons/motion/SunflowerScript.h"

#include <algorithm>
#include <cmath>

#include "lessons/common/TouchMovement.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {
constexpr float kLightReach = 1.99f;
}

void SunflowerScript::Update() {
    MoveLight();
    TurnHead();
}

void SunflowerScript::MoveLight() {
    const auto moved = TouchMovement::FirstTouchMoved();
    if (!moved || !lightObject) return;
    engine::Transform& light = lightObject->transform();
    engine::Vector3 position = light.localPosition();
    position.z += moved->x * 0.01f;
    // A step past the limit is dropped whole, not clamped: from 1.95, a 5-pixel drag would give
    // 2.00, so the light stays at 1.95.
    if (std::abs(position.z) > kLightReach) return;
    light.SetLocalPosition(position);
}

// Turned in the head's own (page) space, so the flower stays upright on a tilted page.
void SunflowerScript::TurnHead() {
    if (!lightObject || !flowerHead) return;
    engine::Transform& head = flowerHead->transform();
    const engine::Vector3 toLight = lightObject->transform().position() - head.position();
    const engine::Vector3 local = head.parent() ? head.parent()->InverseTransformDirection(toLight) : toLight;
    // Too short a vector gives no usable direction, so the head keeps its rotation.
    if (glm::length(local) < 1e-6f) return;
    const engine::Quaternion facing = engine::LookRotation(glm::normalize(local));
    // Covers a share of the remaining turn: 4% for a 0.02 s frame. The cap stops frames over half
    // a second from overshooting.
    const engine::Quaternion turned = glm::slerp(head.localRotation(), facing, std::min(2 * engine::Time::deltaTime(), 1.0f));
    head.SetLocalEulerAngles(engine::Vector3(0, engine::EulerFromQuaternion(turned).y, 0));
}
