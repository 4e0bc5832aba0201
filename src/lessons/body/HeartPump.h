#pragma once
// A beating heart: its scale swells and shrinks every frame, rate beats' worth of
// radians a second, by force at most.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class HeartPump final : public engine::Behaviour {
public:
    float rate = 7;
    float force = 0.01f;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<HeartPump>& t) { PAGELUME_FIELDS(t, rate, force); }

private:
    double startTime_ = 0;
};
