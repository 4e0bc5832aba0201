#pragma once
// A ray: an origin and a unit direction (screen rays, raycasts).
#include "platform/engine/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    /// The point at a distance along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
