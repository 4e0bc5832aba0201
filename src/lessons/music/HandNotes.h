#pragma once
// Notes sung with their hand signs: each button plays its note's clip.
#include <memory>
#include <string>
#include <vector>

#include "lessons/common/LessonSound.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"

class HandNotes final : public engine::Behaviour {
public:
    /// The clips the buttons play, by index.
    std::vector<std::shared_ptr<engine::AudioClip>> audioList;

    /// Plays entry index on the narration channel.
    void PlayNote(int index) { LessonSound::PlayEntryOnMain(audioList, index); }
    static void Describe(engine::TypeBuilder<HandNotes>& t) {
        PAGELUME_FIELDS(t, audioList);
        PAGELUME_OPERATIONS(t, PlayNote);
    }
};
