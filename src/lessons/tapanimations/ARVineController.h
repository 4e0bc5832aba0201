#pragma once
// The vine grows at the first tap of the visit.
#include "lessons/common/TapTriggerScript.h"
#include "platform/engine/TypeBuilder.h"

class ARVineController final : public TapTriggerScript {
public:
    ARVineController() : TapTriggerScript("grow", kOncePerVisit) {}
    static void Describe(engine::TypeBuilder<ARVineController>& t) { t.Field("anim", &ARVineController::anim); }
};
