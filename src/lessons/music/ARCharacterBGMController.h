#pragma once
// A character's song: it starts on the narration channel whenever the character shows.
#include <memory>

#include "lessons/common/LessonSound.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"

class ARCharacterBGMController final : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> audioBGM;

    void OnEnable() override { LessonSound::PlayOnMain(audioBGM); }
    static void Describe(engine::TypeBuilder<ARCharacterBGMController>& t) { PAGELUME_FIELDS(t, audioBGM); }
};
