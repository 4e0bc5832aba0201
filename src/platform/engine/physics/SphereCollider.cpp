/*
 * Builds a Bullet sphere from the radius and scale, and appends the fields that define the
 * collider to a key.
 */
#include "platform/engine/physics/SphereCollider.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/physics/PhysicsInternals.h"

namespace engine {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>();
    PAGELUME_FIELDS(t, center, radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale, bool) const {
    const Vector3 s = glm::abs(scale);
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; the floor keeps the radius above zero.
    return std::make_unique<btSphereShape>(std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), 1e-5f));
}

void SphereCollider::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {1, center.x, center.y, center.z, radius});
}

}  // namespace engine
