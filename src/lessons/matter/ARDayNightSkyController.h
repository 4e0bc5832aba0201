#pragma once
// The day and night sky: a tap anywhere turns day into night or back ("changeDay"),
// then input rests for a second.
#include "lessons/common/TapTriggerScript.h"
#include "platform/engine/TypeBuilder.h"

class ARDayNightSkyController final : public TapTriggerScript {
public:
    ARDayNightSkyController() : TapTriggerScript("changeDay", 1.0f) {}
    static void Describe(engine::TypeBuilder<ARDayNightSkyController>& t) { PAGELUME_FIELDS(t, anim); }
};
