#pragma once
// The bird flaps its wings at every tap.
#include "lessons/common/TapTriggerScript.h"
#include "platform/engine/TypeBuilder.h"

class ARBirdController final : public TapTriggerScript {
public:
    ARBirdController() : TapTriggerScript("flap", kEveryTap) {}
    static void Describe(engine::TypeBuilder<ARBirdController>& t) { t.Field("birdAni", &ARBirdController::anim); }
};
