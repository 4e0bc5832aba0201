/*
 * Recomputes the local height each frame from the height and time stored at Start, leaving x and z
 * as they are.
 */
#include "lessons/motion/HoveringAnimationScript.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void HoveringAnimationScript::Start() {
    startY_ = transform().localPosition().y;
    startTime_ = engine::Time::time();
}

void HoveringAnimationScript::Update() {
    const auto t = static_cast<float>(engine::Time::time() - startTime_);
    engine::Vector3 position = transform().localPosition();
    // Based on startY_, not on the current y, so the offsets never add up.
    position.y = startY_ + amplitude * std::sin(frequency * t - xShift);
    transform().SetLocalPosition(position);
}
