#pragma once
// Two boxes and scenes: tapping the visible box moves to the other (a second page of the kind).
#include "lessons/sceneswitches/AdvanceClick.h"

class SceneCycleClick2B final : public AdvanceClick {
public:
    SceneCycleClick2B() : AdvanceClick(2) {}
    static void Describe(engine::TypeBuilder<SceneCycleClick2B>& t) { DescribeAdvance(t, 2, "scene"); }
};
