#pragma once
// Turns world gravity with its object (the page): gravity is the gravity found
// when created, turned by the object's world rotation and scaled by multiplier,
// set again every frame. The settings guard puts the old gravity back when the
// page goes.
#include "lessons/common/EngineSettingsGuard.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeBuilder.h"

class ChangeScenePhysicsRelToRotation final : public engine::Behaviour {
public:
    float multiplier = 1;

    void Awake() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<ChangeScenePhysicsRelToRotation>& t) { PAGELUME_FIELDS(t, multiplier); }

private:
    void ApplyGravity();
    engine::Vector3 rememberedGravity_{0};
    EngineSettingsGuard settings_;
};
