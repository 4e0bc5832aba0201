#pragma once
// A firing sequence that plays from the start at every pointer press.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class Animation final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;

    void Update() override;
    static void Describe(engine::TypeBuilder<Animation>& t) { PAGELUME_FIELDS(t, anim); }
};
