/*
 * Both callbacks look the collider up afresh through one helper, so nothing is kept between them.
 */
#include "lessons/motion/lmao.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/Collider.h"

namespace {
void SetColliderEnabled(engine::Animator& animator, bool enabled) {
    if (auto* collider = animator.sceneObject().GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}
}  // namespace

void lmao::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    SetColliderEnabled(animator, false);
}

void lmao::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // Switches the collider on whatever it was before the state was entered.
    SetColliderEnabled(animator, true);
}
