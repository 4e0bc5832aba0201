#pragma once
// Pulls the two anchors together like a damped spring; the bodies turn freely.
#include "platform/engine/physics/Joint.h"

namespace engine {

class SpringJoint final : public Joint {
public:
    float spring = 10;
    float damper = 0.2f;

    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const Vector3& anchorA,
                                                        const Vector3& anchorB,
                                                        const Quaternion& aToB) const override;
    void AppendKey(std::vector<float>& key) const override;
    static void Describe(TypeBuilder<SpringJoint>& t);
};

}  // namespace engine
