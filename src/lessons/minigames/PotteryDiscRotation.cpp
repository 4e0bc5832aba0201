/*
 * Saves the local rotation in Awake and restores it on every enable, so turns from an earlier run
 * are dropped.
 */
#include "lessons/minigames/PotteryDiscRotation.h"

#include "platform/engine/Transform.h"

void PotteryDiscRotation::Awake() { rest_ = transform().localRotation(); }

void PotteryDiscRotation::OnEnable() { transform().SetLocalRotation(rest_); }

void PotteryDiscRotation::Update() {
    if (isTurning) transform().Rotate(engine::Vector3(0, 1, 0), rotSpeed);
}
