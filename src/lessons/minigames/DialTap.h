#pragma once
// The telephone's dial: each tap (while it is still and fewer than maxDialCount
// digits are dialled) clicks, turns the dial half a turn over 1.5 seconds, lets
// it snap back and adds the digit's DialArray entry to the number label. From
// the second-to-last digit on, the dial tone gives way to the ring.
#include <string>
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioSource.h"

class DialTap final : public engine::Behaviour {
public:
    int maxDialCount = 7;
    /// What each dialled count adds to the number (entries 1 to maxDialCount are used).
    std::vector<std::string> DialArray;
    ObjectRef numberLabel;
    engine::Ref<engine::AudioSource> click, dialTone, ring;
    int dialCount = 0;
    bool isTurning = false;

    void OnEnable() override;
    void OnMouseDown() override;
    static void Describe(engine::TypeBuilder<DialTap>& t) {
        PAGELUME_FIELDS(t, maxDialCount, DialArray, numberLabel, click, dialTone, ring);
    }

private:
    engine::FrameTask Turn();
};
