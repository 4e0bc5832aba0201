#pragma once
// Waiting for an animation: after a trigger is set, wait one frame, then until the
// first layer's current state has a normalised time above the threshold (1, or 0.9
// where a page says so) and no transition runs. A missing animator ends the wait.
#include <string>
#include <string_view>

#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/animation/Animator.h"

/// A wait object: keepWaiting() is polled once per frame.
class AnimationFinished {
public:
    explicit AnimationFinished(engine::Animator* animator, float threshold = 1) : animator_(animator), threshold_(threshold) {}
    /// True while the first layer's state is still playing or a transition runs.
    bool keepWaiting() const;

private:
    engine::Ref<engine::Animator> animator_;
    float threshold_;
};

/// Sets the trigger, waits one frame, then waits for the animation to finish.
engine::FrameTask TriggerAndWait(engine::Ref<engine::Animator> animator, std::string trigger, float threshold = 1);

/// True when the animator's first layer is in the named state.
bool InState(const engine::Animator* animator, std::string_view state);
