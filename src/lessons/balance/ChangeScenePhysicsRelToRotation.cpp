/*
 * Awake reads gravity before its own first write, so later frames turn that stored vector afresh
 * instead of compounding earlier rotations.
 */
#include "lessons/balance/ChangeScenePhysicsRelToRotation.h"

#include "platform/engine/Transform.h"
#include "platform/engine/physics/Physics.h"

void ChangeScenePhysicsRelToRotation::Awake() {
    rememberedGravity_ = engine::Physics::gravity();
    ApplyGravity();
}

void ChangeScenePhysicsRelToRotation::Update() { ApplyGravity(); }

void ChangeScenePhysicsRelToRotation::ApplyGravity() {
    settings_.SetGravity(transform().rotation() * rememberedGravity_ * multiplier);
}
