/*
 * Builds a Bullet box from the authored size and the object's scale, and lists the values that
 * shape depends on.
 */
#include "platform/engine/physics/BoxCollider.h"

#include <algorithm>

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/physics/PhysicsInternals.h"

namespace engine {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>();
    PAGELUME_FIELDS(t, center, size);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale, bool) const {
    // Bullet takes half sizes; abs handles mirrored scales and the floor keeps a flat box from
    // having zero thickness.
    const Vector3 half = glm::max(glm::abs(size * scale) * 0.5f, Vector3(1e-5f));
    auto box = std::make_unique<btBoxShape>(physics_detail::ToBt(half));
    // Bullet's margin sits inside the box; keep it small for small boxes.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

void BoxCollider::AppendShapeKey(std::vector<float>& key) const {
    // The leading 0 keeps a box's key apart from a capsule's, which starts with 2.
    key.insert(key.end(), {0, center.x, center.y, center.z, size.x, size.y, size.z});
}

}  // namespace engine
