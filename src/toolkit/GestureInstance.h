#pragma once
// A named gesture of a character: its animation clip and the animator trigger
// that plays it.
#include <memory>
#include <string>

namespace engine {
class AnimationClip;
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

struct GestureInstance {
    std::string gesture;
    std::shared_ptr<engine::AnimationClip> clip;
    std::string triggerName;

    /// True when the animator has a parameter named exactly triggerName.
    bool IsValid(const engine::Animator& animator) const;

    static void Describe(engine::TypeBuilder<GestureInstance>& t);
};
