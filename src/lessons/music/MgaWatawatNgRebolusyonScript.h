#pragma once
// A flag of the revolution on its pole: tapping it lowers every other flag of the
// group, raises its own pole flags and tells its story.
#include <string>
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/TypeBuilder.h"

class MgaWatawatNgRebolusyonScript final : public engine::Behaviour {
public:
    /// The narration's clip name.
    std::string clip;
    /// The flags shown on its pole while it is the chosen one.
    std::vector<ObjectRef> poleFlags;
    /// May a played flag be tapped again?
    bool isReclickable = false;
    /// Run time: chosen since the group last went back to idle.
    bool isPlayed = false;

    void OnMouseDown() override;
    /// Not chosen: the pole flags go down.
    void BackToIdle();
    /// Colours every active sprite of the flag and below it.
    void ChangePlayAudioButtonColor(engine::Color color);
    static void Describe(engine::TypeBuilder<MgaWatawatNgRebolusyonScript>& t) {
        PAGELUME_FIELDS(t, clip, poleFlags, isReclickable);
        PAGELUME_OPERATIONS(t, BackToIdle, ChangePlayAudioButtonColor);
    }
};
