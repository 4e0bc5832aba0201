#pragma once
// A song in several versions: each button names the clip of its version.
#include <memory>
#include <string>
#include <vector>

#include "lessons/common/SpeakerSong.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"

class AudioPlay final : public SpeakerSong {
public:
    /// The versions, found by their clip names.
    std::vector<std::shared_ptr<engine::AudioClip>> audioList;

    /// Plays the version of that name (the last of equal names); an unknown name
    /// plays the current clip again.
    void ButtonClickedPlayAudio(std::string name);
    static void Describe(engine::TypeBuilder<AudioPlay>& t) {
        PAGELUME_FIELDS(t, speakerList, audioList);
        PAGELUME_OPERATIONS(t, ButtonClickedPlayAudio);
    }
};
