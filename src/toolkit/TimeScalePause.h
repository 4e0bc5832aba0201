#pragma once
// Freezes game time for a while when created, then restores the time scale
// (also when destroyed before the wait is over).
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"

class TimeScalePause final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<TimeScalePause>& t);

    /// Editor-set: seconds of real time game time stays frozen.
    float waitTime = 0;

    void Awake() override;

private:
    engine::FrameTask Pause();
};
