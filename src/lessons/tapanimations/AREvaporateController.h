#pragma once
// Evaporation plays at a tap; the next tap counts once 10 seconds have passed.
#include "lessons/common/TapTriggerScript.h"
#include "platform/engine/TypeBuilder.h"

class AREvaporateController final : public TapTriggerScript {
public:
    AREvaporateController() : TapTriggerScript("playSim", 10.0f) {}
    static void Describe(engine::TypeBuilder<AREvaporateController>& t) { t.Field("anim", &AREvaporateController::anim); }
};
