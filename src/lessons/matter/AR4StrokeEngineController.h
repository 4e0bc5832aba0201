#pragma once
// The four strokes of an engine: each accepted tap plays the next step ("step")
// and names it: "1. Intake" .. "4. Exhaust", "Complete 4-Stroke Cycle", then
// nothing, round again. The stroke label faces the viewer.
#include <string>

#include "lessons/common/WaitedTapStep.h"
#include "platform/engine/TypeBuilder.h"

class AR4StrokeEngineController final : public WaitedTapStep {
public:
    ObjectRef strokeText;
    ObjectRef labelStroke;
    /// 0 before the first stroke; 1..5 after.
    int step = 0;

    void Update() override;
    /// The label of a step 0..5.
    static std::string StrokeName(int step);

    static void Describe(engine::TypeBuilder<AR4StrokeEngineController>& t) {
        PAGELUME_FIELDS(t, anim, prtclTouch, fInputWait, strokeText, labelStroke);
    }

protected:
    void Step() override;
};
