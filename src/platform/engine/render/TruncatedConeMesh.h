#pragma once
// A truncated cone built in code (a light beam, a lamp shade): a lower and an
// upper ring joined by a side wall, both ends closed.
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/render/Mesh.h"

namespace engine {

struct TruncatedCone {
    /// Segments around; fewer than 3 are taken as 3.
    int sides = 24;
    float lowerDiameter = 2;
    float upperDiameter = 1;
    float height = 1;
    /// Centres of the rings in the horizontal plane, as (x, z).
    Vector2 lowerOffset{0, 0};
    Vector2 upperOffset{0, 0};
};

/// The mesh: vertex 0 is the lower centre, 1..sides the lower ring, sides+1 the
/// upper centre, sides+2..2·sides+1 the upper ring; ring vertex k stands at
/// k × (360 / sides, in whole degrees) degrees about the vertical.
std::shared_ptr<Mesh> BuildTruncatedConeMesh(const TruncatedCone& cone);

}  // namespace engine
