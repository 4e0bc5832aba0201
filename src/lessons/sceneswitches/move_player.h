#pragma once
// Counting steps: the tapped direction's pose shows with the number of steps taken.
#include "lessons/sceneswitches/DirectionStepClick.h"

class move_player final : public DirectionStepClick {
public:
    move_player() : DirectionStepClick({"Apat na hakbang", "Dalawang hakbang", "Tatlong hakbang", "Tatlong hakbang"}) {}
    static void Describe(engine::TypeBuilder<move_player>& t) { DescribeSteps(t, false); }
};
