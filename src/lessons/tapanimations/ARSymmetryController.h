/*
 * Sets a trigger and stops a particle system on each tap. It keeps no state, so later taps set the
 * trigger again, and either reference may be unset without affecting the other.
 */
#pragma once
// Symmetry: a tap duplicates the half shape and stops the inviting ripple.
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/particles/ParticleSystem.h"

class ARSymmetryController final : public TapAnywhereScript {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ParticleSystem> touchRipple;

    static void Describe(engine::TypeBuilder<ARSymmetryController>& t) { PAGELUME_FIELDS(t, anim, touchRipple); }

protected:
    void OnTap() override {
        if (anim) anim->SetTrigger("duplicate");
        if (touchRipple) touchRipple->Stop();
    }
};
