/*
 * Places a traveller by wrapping its distance into one lap, then stepping sideways from the path's
 * frame there.
 */
#include "platform/paths/PathTraveller.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace paths {

glm::vec3 PathTraveller::PlaceAt(const Path& path, float distance, bool smooth) const {
    const float length = path.TotalLength(smooth);
    // Wrapped here because an open path would clamp: on a length of 10, 12 gives 2 and -3 gives 7.
    float along = length > 0.0f ? std::fmod(distance, length) : 0.0f;
    if (along < 0.0f) along += length;
    const PathPoint point = path.GetPointAtDistance(along, smooth);
    if (radius <= 0.0f) return point.position;
    const float angle = glm::radians(angleDegrees);
    return point.position + point.right * (radius * std::cos(angle)) + point.up * (radius * std::sin(angle));
}

}  // namespace paths
