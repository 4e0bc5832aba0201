#pragma once
// The skin's layers: a button separates them and, pressed again, puts them back together.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class SkinScript final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    bool isSeparated = false;

    /// "Separate" and "Unite" by turns, "Separate" first.
    void SkinAnimate() {
        isSeparated = !isSeparated;
        if (anim) anim->SetTrigger(isSeparated ? "Separate" : "Unite");
    }
    static void Describe(engine::TypeBuilder<SkinScript>& t) {
        PAGELUME_FIELDS(t, anim);
        PAGELUME_OPERATIONS(t, SkinAnimate);
    }
};
