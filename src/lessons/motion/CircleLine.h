#pragma once
// Draws a circle of radius with its object's line renderer, in the line's own
// space: pointCount + 1 points, the first at 20 degrees.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class CircleLine final : public engine::Behaviour {
public:
    float radius = 1;
    int pointCount = 36;

    void Start() override;
    static void Describe(engine::TypeBuilder<CircleLine>& t) { PAGELUME_FIELDS(t, radius, pointCount); }
};
