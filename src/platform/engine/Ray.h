#pragma once
// A half-line: an origin and a unit direction.
#include "platform/engine/Math.h"

namespace engine {

struct Ray {
    Ray() = default;
    /// The direction is normalised (a zero direction stays zero).
    Ray(const Vector3& from, const Vector3& towards)
        : origin(from), direction(glm::length(towards) > 0 ? glm::normalize(towards) : towards) {}

    Vector3 origin{0};
    Vector3 direction{0, 0, 1};

    /// The point at a distance along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
