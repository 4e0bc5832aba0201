#pragma once
// Reading the sound manager's narration channel, for components that wait on
// their narration: each wait also ends when the narration stopped early (all
// sounds stop when the page is lost).
#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

struct MainChannel {
    /// The main channel of the live sound manager, or nullptr.
    static engine::AudioSource* Source();
    /// True while the main channel plays this clip.
    static bool IsPlaying(const std::shared_ptr<engine::AudioClip>& clip);
    /// Plays the clip on the main channel when a sound manager exists.
    static void Play(const std::shared_ptr<engine::AudioClip>& clip);
};
