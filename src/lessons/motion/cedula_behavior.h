#pragma once
// An animator-state behaviour: when its state is left it plays the two particle
// effects held by the object's bool_cedua and stops the animator.
#include "platform/engine/animation/StateMachineBehaviour.h"

struct cedula_behavior final : engine::StateMachineBehaviour {
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};
