#pragma once
// Phagocytosis: each accepted tap plays the cell engulfing its prey ("play"),
// then input rests for fInputWait seconds.
#include "lessons/common/WaitedTapStep.h"
#include "platform/engine/TypeBuilder.h"

class ARPhagocytosisController final : public WaitedTapStep {
public:
    static void Describe(engine::TypeBuilder<ARPhagocytosisController>& t) {
        PAGELUME_FIELDS(t, anim, prtclTouch, fInputWait);
    }

protected:
    void Step() override {
        if (anim) anim->SetTrigger("play");
    }
};
