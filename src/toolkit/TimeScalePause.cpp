#include "toolkit/TimeScalePause.h"

#include "platform/engine/Time.h"

namespace {
// Puts the time scale back when the pause ends or its task is killed.
struct TimeScaleRestorer {
    float scale;
    ~TimeScaleRestorer() { engine::Time::SetTimeScale(scale); }
};
}  // namespace

void TimeScalePause::Describe(engine::TypeBuilder<TimeScalePause>& t) {
    t.Field("enabled", &TimeScalePause::enabled);
    PAGELUME_FIELDS(t, waitTime);
}

void TimeScalePause::Awake() { StartTask(Pause()); }

engine::FrameTask TimeScalePause::Pause() {
    TimeScaleRestorer restore{engine::Time::timeScale()};
    engine::Time::SetTimeScale(0);
    co_await engine::RealSeconds(waitTime);
}
