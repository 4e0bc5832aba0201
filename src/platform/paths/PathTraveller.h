#pragma once

#include <glm/vec3.hpp>

#include "platform/paths/Path.h"

namespace paths {

// Where something that travels along a path stands (a particle of a current, a
// car on a track): its distance runs round the path again and again, and it may
// keep to a place across the path, inside a disc around it.
struct PathTraveller {
    // The place across the path: `radius` from the path, at `angleDegrees` from
    // the path's right direction toward its up direction.
    float angleDegrees = 0.0f;
    float radius = 0.0f;

    // The traveller's position after `distance` along the path, the distance taken
    // modulo the path's total length (negative ones from the end); a path without
    // length keeps it at its first point.
    glm::vec3 PlaceAt(const Path& path, float distance, bool smooth = true) const;
};

}  // namespace paths
