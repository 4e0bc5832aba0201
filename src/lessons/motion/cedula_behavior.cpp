/*
 * Finds the effects through the animator's own object on leaving the state; without a bool_cedua
 * there, the animator is still disabled.
 */
#include "lessons/motion/cedula_behavior.h"

#include "lessons/motion/bool_cedua.h"
#include "platform/engine/SceneObject.h"

void cedula_behavior::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (auto* held = animator.sceneObject().GetComponent<bool_cedua>())
        for (engine::ParticleSystem* effect : {held->firstParticles.get(), held->secondParticles.get()})
            if (effect) effect->Play();
    animator.SetEnabled(false);
}
