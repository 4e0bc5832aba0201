#pragma once
// A cat's moods: six buttons call MoodChange(1..6), each setting its mood's trigger.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class ARCatMoodController final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;

    /// n = 1..6: "1-friendly" ... "6-alert"; other numbers do nothing.
    void MoodChange(int n);
    static void Describe(engine::TypeBuilder<ARCatMoodController>& t) {
        PAGELUME_FIELDS(t, anim);
        PAGELUME_OPERATIONS(t, MoodChange);
    }
};
