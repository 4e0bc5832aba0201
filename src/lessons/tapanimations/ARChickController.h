#pragma once
// The chick pecks its food at every tap.
#include "lessons/common/TapTriggerScript.h"
#include "platform/engine/TypeBuilder.h"

class ARChickController final : public TapTriggerScript {
public:
    ARChickController() : TapTriggerScript("eat", kEveryTap) {}
    static void Describe(engine::TypeBuilder<ARChickController>& t) { t.Field("anim", &ARChickController::anim); }
};
