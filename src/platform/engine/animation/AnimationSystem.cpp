/*
 * Keeps the list of enabled animators and advances them in turn. Hooks run during that pass can
 * enable or disable animators, so the list only grows or gets null entries until the pass ends.
 */
#include "platform/engine/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/animation/Animator.h"

namespace engine {

AnimationSystem& AnimationSystem::Current() { return World::Current().System<AnimationSystem>(); }

void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    // Erasing during the pass would shift later animators down and make the loop skip one.
    if (animating_)
        *it = nullptr;
    else
        animators_.erase(it);
}

void AnimationSystem::Animate(float dt) {
    animating_ = true;
    const size_t count = animators_.size();  // animators enabled meanwhile start next frame
    // Goes by index, since an Add during the pass may reallocate the vector. An animator removed
    // and added again meanwhile gets a new place at the end and waits for the next frame.
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i];
        if (!a || a->IsDestroying()) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : dt);
    }
    animating_ = false;
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

int AnimationSystem::animatorCount() const {
    return static_cast<int>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

}  // namespace engine
