/*
 * Polls the animator's first layer so that a task can sleep until a triggered animation has
 * played.
 */
#include "lessons/common/AnimationWait.h"

bool AnimationFinished::keepWaiting() const {
    engine::Animator* animator = animator_.get();
    // A disabled animator makes no progress, so waiting on it could hang the task.
    if (!animator || !animator->IsActiveAndEnabled()) return false;
    return animator->IsInTransition(0) || animator->GetCurrentAnimatorStateInfo(0).normalizedTime <= threshold_;
}

engine::FrameTask TriggerAndWait(engine::Ref<engine::Animator> animator, std::string trigger, float threshold) {
    if (!animator) co_return;
    animator->SetTrigger(trigger);
    // The trigger takes effect at the animator's next update; without this frame the previous
    // state, perhaps already past the threshold, could end the wait at once.
    co_await engine::NextFrame();
    co_await AnimationFinished(animator.get(), threshold);
}

bool InState(const engine::Animator* animator, std::string_view state) {
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}
