#pragma once
// A tap fires an animator trigger and plays a sound, once the animator is back in
// the state it started in; optionally once by itself at the start.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace engine

enum class SoundType { Additive = 0, Main = 1 };

class TapToPlayAnimationAndSound : public engine::Behaviour {
public:
    SoundType soundType = SoundType::Main;
    /// None: the object's own animator.
    engine::Ref<engine::Animator> anim;
    /// Its clip is the sound; none: the object's own source.
    engine::Ref<engine::AudioSource> audioSource;
    /// Empty: "play".
    std::string trigger;
    /// Acts as if tapped once the first play of the start state is nearly done.
    bool playOnStart = false;
    /// Run time: the start state's short name hash (-1 until recorded).
    int defaultStateHash = -1;

    /// Records the start state and, with playOnStart, acts once when it has nearly played.
    void Start() override;
    /// A tap: the trigger and the sound.
    void OnMouseDown() override;
    static void Describe(engine::TypeBuilder<TapToPlayAnimationAndSound>& t);

private:
    engine::FrameTask SetUp();
};
