#pragma once
// Directions with boxes: the tapped direction's box lights and its pose shows.
#include "lessons/sceneswitches/DirectionStepClick.h"

class MoveDirectionClick final : public DirectionStepClick {
public:
    MoveDirectionClick() : DirectionStepClick({"Front", "Back", "Left", "Right"}) {}
    static void Describe(engine::TypeBuilder<MoveDirectionClick>& t) { DescribeSteps(t, true); }
};
