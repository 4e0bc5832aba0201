#pragma once
// Holds two bodies in the placement they had when joined.
#include "platform/engine/physics/Joint.h"

namespace engine {

class FixedJoint final : public Joint {
public:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const Vector3& anchorA,
                                                        const Vector3& anchorB,
                                                        const Quaternion& aToB) const override;
    static void Describe(TypeBuilder<FixedJoint>& t);
};

}  // namespace engine
