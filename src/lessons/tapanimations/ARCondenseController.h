#pragma once
// Condensation plays at the first tap of the visit.
#include "lessons/common/TapTriggerScript.h"
#include "platform/engine/TypeBuilder.h"

class ARCondenseController final : public TapTriggerScript {
public:
    ARCondenseController() : TapTriggerScript("playSim", kOncePerVisit) {}
    static void Describe(engine::TypeBuilder<ARCondenseController>& t) { t.Field("anim", &ARCondenseController::anim); }
};
