#pragma once
// A box collider: size along the object's local axes around a centre.
#include "platform/engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 center{0};
    Vector3 size{1, 1, 1};

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool moving) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
    Vector3 localCenter() const override { return center; }

    static void Describe(TypeBuilder<BoxCollider>& t);
};

}  // namespace engine
