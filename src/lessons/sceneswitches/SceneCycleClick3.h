#pragma once
// Three boxes and scenes in turn: tapping the visible box moves to the next.
#include "lessons/sceneswitches/AdvanceClick.h"

class SceneCycleClick3 final : public AdvanceClick {
public:
    SceneCycleClick3() : AdvanceClick(3) {}
    static void Describe(engine::TypeBuilder<SceneCycleClick3>& t) { DescribeAdvance(t, 3, "scene"); }
};
