#pragma once
// Runs the enabled animators once a frame, in the order they were enabled, at
// the animation point of the frame (after Update and task waits).
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace engine {

class Animator;

class AnimationSystem final : public EngineSystem {
public:
    /// The current world's animation system, made on first use.
    static AnimationSystem& Current();

    /// Called by animators as they are enabled and disabled.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    /// Advances every running animator by the frame's time (real time for unscaled ones).
    void Animate(float dt) override;
    /// Animators running now.
    int animatorCount() const;

private:
    /// Removed entries become null until the running update ends.
    std::vector<Animator*> animators_;
    bool animating_ = false;
};

}  // namespace engine
