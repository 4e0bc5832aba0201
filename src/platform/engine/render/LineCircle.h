#pragma once
// Points of a circle for a line renderer, in the horizontal plane of its space.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

/// pointCount + 1 points of a circle of the radius about the origin: point k at
/// angle a = startDegrees + k·360/pointCount, position (sin a·radius, 0, cos a·radius),
/// so the last point meets the first. Empty when pointCount is below 1.
std::vector<Vector3> CirclePoints(float radius, int pointCount, float startDegrees = 0);

}  // namespace engine
