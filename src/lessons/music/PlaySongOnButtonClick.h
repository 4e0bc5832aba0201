#pragma once
// A song in two languages: the buttons play the English or the Tagalog version.
#include <memory>
#include <string>

#include "lessons/common/SpeakerSong.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"

class PlaySongOnButtonClick final : public SpeakerSong {
public:
    std::shared_ptr<engine::AudioClip> EnglishVersion;
    std::shared_ptr<engine::AudioClip> TagalogVersion;

    /// "eng" plays the English version, any other key the Tagalog one.
    void ButtonClickedPlayAudio(std::string version) { PlaySong(version == "eng" ? EnglishVersion : TagalogVersion); }
    static void Describe(engine::TypeBuilder<PlaySongOnButtonClick>& t) {
        PAGELUME_FIELDS(t, speakerList, EnglishVersion, TagalogVersion);
        PAGELUME_OPERATIONS(t, ButtonClickedPlayAudio);
    }
};
