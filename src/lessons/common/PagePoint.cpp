/*
 * Undoes the origin's position, rotation and scale on the point.
 */
#include "lessons/common/PagePoint.h"

#include "platform/engine/Transform.h"

engine::Vector3 PagePoint(const engine::Transform& origin, const engine::Vector3& worldPoint) {
    return origin.InverseTransformPoint(worldPoint);
}
