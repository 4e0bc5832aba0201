#pragma once
// A capsule collider: a cylinder with round caps along one local axis; height
// counts the caps.
#include "platform/engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    Vector3 center{0};
    float radius = 0.5f;
    float height = 2;
    /// The axis: 0 X, 1 Y, 2 Z.
    int direction = 1;

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool moving) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
    Vector3 localCenter() const override { return center; }

    static void Describe(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace engine
