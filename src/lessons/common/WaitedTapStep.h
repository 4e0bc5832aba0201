#pragma once
// A tap-anywhere page that takes one step per tap and then rests: a tap while the
// wait timer is full takes the step, stops, clears and hides the touch particles
// and restarts the timer; after fInputWait seconds the particles show and play
// again and the next tap is taken.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/animation/Animator.h"

class WaitedTapStep : public TapAnywhereScript {
public:
    engine::Ref<engine::Animator> anim;
    /// The touch particles that invite the next tap.
    ObjectRef prtclTouch;
    float fInputWait = 1;
    /// Seconds since the last step (full at fInputWait).
    float fTimer = 0;

    void Awake() override { fTimer = fInputWait; }
    void Update() override;

protected:
    /// The page's step (its trigger and labels).
    virtual void Step() = 0;
    void OnTap() override;
};
