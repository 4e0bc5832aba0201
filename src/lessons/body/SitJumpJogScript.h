#pragma once
// A character who sits, jumps or jogs: each button names its activity's trigger,
// taken only while the character stands at rest.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class SitJumpJogScript final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;

    void StartCharacterAnimation(std::string activity);
    static void Describe(engine::TypeBuilder<SitJumpJogScript>& t) {
        PAGELUME_FIELDS(t, anim);
        PAGELUME_OPERATIONS(t, StartCharacterAnimation);
    }
};
