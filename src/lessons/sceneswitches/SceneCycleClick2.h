#pragma once
// Two boxes and scenes: tapping the visible box moves to the other.
#include "lessons/sceneswitches/AdvanceClick.h"

class SceneCycleClick2 final : public AdvanceClick {
public:
    SceneCycleClick2() : AdvanceClick(2) {}
    static void Describe(engine::TypeBuilder<SceneCycleClick2>& t) { DescribeAdvance(t, 2, "scene"); }
};
