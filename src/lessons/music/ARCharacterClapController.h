#pragma once
// A character's clapping: it sounds over the narration whenever the character shows.
#include <memory>

#include "lessons/common/LessonSound.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"

class ARCharacterClapController final : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> audioClap;

    void OnEnable() override { LessonSound::PlayAdditive(audioClap); }
    static void Describe(engine::TypeBuilder<ARCharacterClapController>& t) { PAGELUME_FIELDS(t, audioClap); }
};
