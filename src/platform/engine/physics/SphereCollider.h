#pragma once
// A sphere collider; a non-uniform scale takes its largest axis.
#include "platform/engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vector3 center{0};
    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool moving) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
    Vector3 localCenter() const override { return center; }

    static void Describe(TypeBuilder<SphereCollider>& t);
};

}  // namespace engine
