#pragma once
// Holds what the cedula's end animation sets off: two particle effects (played
// by cedula_behavior when its state is left) and the end animation.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/particles/ParticleSystem.h"

class bool_cedua final : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> firstParticles;
    engine::Ref<engine::ParticleSystem> secondParticles;
    engine::Ref<engine::Animator> endAnimation;

    static void Describe(engine::TypeBuilder<bool_cedua>& t) {
        PAGELUME_FIELDS(t, firstParticles, secondParticles, endAnimation);
    }
};
