#pragma once
// Stepping in a direction: tapping "front", "back", "left" or "right" hides the
// idle pose (and that direction's plain box), shows its target pose (target4,
// target3, target1, target2), its highlighted box and the reset button, and
// writes the direction's step text; "resetpos" puts everything back.
#include <array>
#include <string>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class DirectionStepClick : public PointerTapScript {
public:
    ObjectRef idle, resetme, target1, target2, target3, target4, txt_Steps;
    /// The plain and highlighted boxes of the directions (pages with boxes).
    ObjectRef front, back, left, right, hfront, hback, hleft, hright;

    template <class T>
    static void DescribeSteps(engine::TypeBuilder<T>& t, bool withBoxes) {
        PAGELUME_FIELDS(t, idle, resetme, target1, target2, target3, target4, txt_Steps);
        if (withBoxes) {
            PAGELUME_FIELDS(t, front, back, left, right, hfront, hback, hleft, hright);
        }
    }

protected:
    /// The step texts of front, back, left and right; "" for resetpos.
    explicit DirectionStepClick(std::array<std::string, 4> stepTexts) : stepTexts_(std::move(stepTexts)) {}
    void OnTapped(engine::SceneObject& hit) override;

private:
    struct Direction {
        const char* name;
        ObjectRef DirectionStepClick::*target;
        ObjectRef DirectionStepClick::*plain;
        ObjectRef DirectionStepClick::*highlighted;
    };
    static const std::array<Direction, 4> kDirections;
    void Reset();
    std::array<std::string, 4> stepTexts_;
};
