#pragma once
// Lesson sounds through the sound channels, skipped silently when the app has no
// sound manager (a page tried on its own).
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

struct LessonSound {
    /// Plays the clip on the main (narration) channel, replacing what plays there.
    static void PlayOnMain(const std::shared_ptr<engine::AudioClip>& clip);
    /// Plays the clip of that name on the main channel.
    static void PlayOnMain(const std::string& clipName);
    /// Plays the named clip on an additive channel of its own.
    static void PlayAdditive(const std::string& clipName);
};
