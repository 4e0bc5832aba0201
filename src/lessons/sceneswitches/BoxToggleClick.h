#pragma once
// Two boxes that take turns: tapping the visible one shows the other.
#include "lessons/sceneswitches/AdvanceClick.h"

class BoxToggleClick final : public AdvanceClick {
public:
    BoxToggleClick() : AdvanceClick(2) {}
    static void Describe(engine::TypeBuilder<BoxToggleClick>& t) { DescribeAdvance(t, 2, ""); }
};
