#pragma once
// The food groups: each button plays its group's narration, by clip name.
#include <memory>
#include <string>
#include <vector>

#include "lessons/common/LessonSound.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"

class ARFoodGroups final : public engine::Behaviour {
public:
    /// The clips the buttons play, by index.
    std::vector<std::string> audioList;

    /// Plays entry index on the narration channel.
    void PlayVO(int index) { LessonSound::PlayEntryOnMain(audioList, index); }
    static void Describe(engine::TypeBuilder<ARFoodGroups>& t) {
        PAGELUME_FIELDS(t, audioList);
        PAGELUME_OPERATIONS(t, PlayVO);
    }
};
