#pragma once
// Blood flowing: the blood particles speed up and slow down like a pulse,
// simulation speed abs(amp · sin(freq · t)).
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"

class BloodCirculate final : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> blood;
    float amp = 2;
    float freq = 8;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<BloodCirculate>& t) { PAGELUME_FIELDS(t, blood, amp, freq); }

private:
    double startTime_ = 0;
};
