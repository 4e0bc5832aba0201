#pragma once
// Drives a liquid material's wobble ("_WobbleX", "_WobbleZ") from how the object
// moves and turns; the wobble dies down at rest.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Renderer.h"

class Wobble final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Wobble>& t);

    engine::Ref<engine::Renderer> rend;
    engine::Vector3 lastPos{0}, velocity{0}, lastRot{0}, angularVelocity{0};
    /// Editor-set: the largest wobble, its frequency, and how fast it dies down.
    float MaxWobble = 0.03f;
    float WobbleSpeed = 1;
    float Recovery = 1;
    float wobbleAmountX = 0, wobbleAmountZ = 0, wobbleAmountToAddX = 0, wobbleAmountToAddZ = 0, pulse = 0;
    float time = 0.5f;

    void Start() override;
    void Update() override;
};
