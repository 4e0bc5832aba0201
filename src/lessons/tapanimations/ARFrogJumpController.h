/*
 * Hands the inherited tap handling a trigger name and a repeat mode, and exposes the inherited
 * animator reference.
 */
#pragma once
// The frog jumps at every tap.
#include "lessons/common/TapTriggerScript.h"
#include "platform/engine/TypeBuilder.h"

class ARFrogJumpController final : public TapTriggerScript {
public:
    ARFrogJumpController() : TapTriggerScript("jump", kEveryTap) {}
    static void Describe(engine::TypeBuilder<ARFrogJumpController>& t) { t.Field("anim", &ARFrogJumpController::anim); }
};
