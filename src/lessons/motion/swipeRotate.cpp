/*
 * Turns by the movement itself, without frame time; no movement leaves the object still.
 */
#include "lessons/motion/swipeRotate.h"

#include "lessons/common/TouchMovement.h"
#include "platform/engine/Transform.h"

void swipeRotate::Update() {
    if (const auto moved = TouchMovement::FirstTouchMoved())
        transform().Rotate(engine::Vector3(0, 1, 0), -(moved->x * rotateSpeedModifier), engine::Space::World);
}
