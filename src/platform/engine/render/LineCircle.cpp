/*
 * Computes the points of a closed circle by stepping evenly through the angle.
 */
#include "platform/engine/render/LineCircle.h"

#include <cmath>

namespace engine {

std::vector<Vector3> CirclePoints(float radius, int pointCount, float startDegrees) {
    std::vector<Vector3> points;
    if (pointCount < 1) return points;
    // The bound is inclusive: pointCount 4 gives steps of 0, 90, 180, 270 and 360 degrees.
    for (int k = 0; k <= pointCount; ++k) {
        const float angle = glm::radians(startDegrees + static_cast<float>(k) * 360.0f / static_cast<float>(pointCount));
        points.emplace_back(std::sin(angle) * radius, 0, std::cos(angle) * radius);
    }
    return points;
}

}  // namespace engine
