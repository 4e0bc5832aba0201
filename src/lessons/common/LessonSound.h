#pragma once
// Lesson sounds through the sound channels, skipped silently when the app has no
// sound manager (a page tried on its own).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

struct LessonSound {
    /// Plays the clip on the main (narration) channel, replacing what plays there.
    static void PlayOnMain(const std::shared_ptr<engine::AudioClip>& clip);
    /// Plays the clip of that name on the main channel.
    static void PlayOnMain(const std::string& clipName);
    /// Plays the named clip on an additive channel of its own.
    static void PlayAdditive(const std::string& clipName);
    /// Plays the clip on an additive channel of its own.
    static void PlayAdditive(const std::shared_ptr<engine::AudioClip>& clip);
    /// Plays entry index of a list of clips or clip names on the main channel; an
    /// index outside the list plays nothing.
    template <class Entry>
    static void PlayEntryOnMain(const std::vector<Entry>& list, int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < list.size()) PlayOnMain(list[static_cast<std::size_t>(index)]);
    }
    /// The main channel, or null without a sound manager.
    static engine::AudioSource* MainChannel();
};

/// A wait on the main channel: until it plays, or until it has a clip. It ends
/// too when there is no main channel or all sounds are stopped meanwhile (the
/// page was lost), so it never outlasts the narration it waits for.
class MainChannelWait {
public:
    enum class Until { Playing, HasClip };
    explicit MainChannelWait(Until until);
    bool keepWaiting() const;

private:
    Until until_;
    int stopsAtStart_;
};
