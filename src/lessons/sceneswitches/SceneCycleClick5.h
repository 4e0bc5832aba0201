#pragma once
// Five boxes and scenes in turn: tapping the visible box moves to the next.
#include "lessons/sceneswitches/AdvanceClick.h"

class SceneCycleClick5 final : public AdvanceClick {
public:
    SceneCycleClick5() : AdvanceClick(5) {}
    static void Describe(engine::TypeBuilder<SceneCycleClick5>& t) { DescribeAdvance(t, 5, "scene"); }
};
