#pragma once
// The clothes dry at the first tap of the visit.
#include "lessons/common/TapTriggerScript.h"
#include "platform/engine/TypeBuilder.h"

class ARDryController final : public TapTriggerScript {
public:
    ARDryController() : TapTriggerScript("drying", kOncePerVisit) {}
    static void Describe(engine::TypeBuilder<ARDryController>& t) { t.Field("anim", &ARDryController::anim); }
};
