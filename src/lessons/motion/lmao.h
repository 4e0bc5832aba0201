#pragma once
// An animator-state behaviour: the animated object cannot be tapped while the
// state plays (its collider is off from entering the state until leaving it).
#include "platform/engine/animation/StateMachineBehaviour.h"

struct lmao final : engine::StateMachineBehaviour {
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};
