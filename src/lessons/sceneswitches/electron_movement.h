#pragma once
// Electron movement in four steps: tapping the visible box shows the next step.
#include "lessons/sceneswitches/AdvanceClick.h"

class electron_movement final : public AdvanceClick {
public:
    electron_movement() : AdvanceClick(4) {}
    static void Describe(engine::TypeBuilder<electron_movement>& t) { DescribeAdvance(t, 4, "eMove"); }
};
