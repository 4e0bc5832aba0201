#pragma once
// Where a world point (a ray's hit) lies relative to a page object, along the
// object's own axes and in its units. A found page stands turned and scaled in the
// camera's world, so the plain world offset from the object would put dragged and
// spawned objects off the page; on an upright page of unit scale the two agree.
#include "platform/engine/Math.h"

namespace engine {
class Transform;
}

/// The world point seen from the origin object.
engine::Vector3 PagePoint(const engine::Transform& origin, const engine::Vector3& worldPoint);
