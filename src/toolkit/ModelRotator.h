#pragma once
// Spins a model about its local vertical axis; a finger dragging across the
// screen turns it instead, and the spin pauses while the finger is down.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"

class ModelRotator final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ModelRotator>& t);

    /// Editor-set: the model turned.
    engine::Ref<engine::SceneObject> objModel;
    /// Editor-set: spin in degrees per second.
    float revolveSpeed = 0;
    bool isPaused = false;

    /// Turns the model's yaw back by deltaAngle degrees (kept in 0..360), pitch and roll reset.
    void RotateModel(float deltaAngle);

    void Awake() override;
    void Update() override;
};
