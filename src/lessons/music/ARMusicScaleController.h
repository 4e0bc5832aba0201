#pragma once
// A music scale on a staff: each button plays its note, by clip name. The staff
// stands on the page as a world-space canvas seen through the AR camera.
#include <string>
#include <vector>

#include "lessons/common/LessonSound.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/Canvas.h"

class ARMusicScaleController final : public engine::Behaviour {
public:
    /// The notes' clip names, by index.
    std::vector<std::string> audioList;
    /// The staff with its note buttons.
    engine::Ref<engine::Canvas> staffCanvas;

    void Awake() override;
    /// Plays note index on the narration channel.
    void PlayNote(int index) { LessonSound::PlayEntryOnMain(audioList, index); }
    static void Describe(engine::TypeBuilder<ARMusicScaleController>& t) {
        PAGELUME_FIELDS(t, audioList, staffCanvas);
        PAGELUME_OPERATIONS(t, PlayNote);
    }
};
