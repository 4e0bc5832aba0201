/*
 * Sends an animator trigger chosen by a flag, then flips the flag.
 */
#pragma once
// Weather: taps alternate between rain and sun, starting sunny.
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class ARWeatherController final : public TapAnywhereScript {
public:
    engine::Ref<engine::Animator> anim;
    bool isSunny = true;

    static void Describe(engine::TypeBuilder<ARWeatherController>& t) { PAGELUME_FIELDS(t, anim); }

protected:
    void OnTap() override {
        // The trigger names the weather to change to, so it is read before the flip: the first tap
        // sends "rainy".
        if (anim) anim->SetTrigger(isSunny ? "rainy" : "sunny");
        isSunny = !isSunny;
    }
};
