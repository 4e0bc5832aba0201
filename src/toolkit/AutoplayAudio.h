#pragma once
// One clip on the narration channel a delay after the experience starts.
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"

namespace engine {
class AudioClip;
template <class T>
class TypeBuilder;
}  // namespace engine

class AutoplayAudio : public engine::Behaviour {
public:
    /// Seconds of game time before the clip plays.
    float delay = 2;
    std::shared_ptr<engine::AudioClip> soundClip;

    /// Starts the delayed play.
    void Start() override;
    static void Describe(engine::TypeBuilder<AutoplayAudio>& t);

private:
    engine::FrameTask PlayAfterDelay();
};
