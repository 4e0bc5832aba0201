#pragma once
// Endless random excerpts of one clip, between two of its time stamps, each at a
// random gain, with a random pause after each.
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace engine

class RandomlyPlaySounds : public engine::Behaviour {
public:
    /// The one-channel source clip.
    std::shared_ptr<engine::AudioClip> sourceAudioClip;
    /// Seconds, ascending: where excerpts may start and end.
    std::vector<float> timeStamps;
    /// Goes on with a new excerpt after each one.
    bool loop = true;
    /// Run time: the source clip's sample values, and the channel the excerpts play on.
    std::vector<float> samples;
    engine::Ref<engine::AudioSource> audioSource;

    /// Picks the channel (the narration channel, else an own source) and copies the samples.
    void Awake() override;
    /// Starts the excerpts.
    void Start() override;
    static void Describe(engine::TypeBuilder<RandomlyPlaySounds>& t);

private:
    engine::FrameTask PlayExcerpts();
    /// Plays one excerpt; returns its length in seconds.
    float PlayExcerpt();
};
