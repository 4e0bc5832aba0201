/*
 * Builds a Bullet capsule along the chosen axis, reducing the scaled radius and height to the
 * radius and cylinder length Bullet expects.
 */
#include "platform/engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/physics/PhysicsInternals.h"

namespace engine {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>();
    PAGELUME_FIELDS(t, center, radius, height, direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale, bool) const {
    const Vector3 s = glm::abs(scale);
    const int axis = std::clamp(direction, 0, 2);
    // A capsule's section stays round, so the larger scale of the two cross axes is used.
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float r = std::max(std::abs(radius) * across, 1e-5f);
    // Bullet's height leaves out the caps: height 2 and radius 0.5 at scale 1 give 1. A height
    // below the diameter gives 0, a sphere.
    const float cylinder = std::max(std::abs(height) * s[axis] - 2 * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

void CapsuleCollider::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {2, center.x, center.y, center.z, radius, height, static_cast<float>(direction)});
}

}  // namespace engine
