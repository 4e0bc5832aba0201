#pragma once
// Lets two bodies turn about one axis through the anchor, optionally within
// limits (degrees) and pulled by a spring toward a target angle (degrees).
#include "platform/engine/physics/Joint.h"

namespace engine {

/// Angle limits of a hinge in degrees.
struct JointLimits {
    float min = 0;
    float max = 0;
    static void Describe(TypeBuilder<JointLimits>& t);
};

/// A spring of a hinge: stiffness, damping and the angle it pulls toward.
struct JointSpring {
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;
    static void Describe(TypeBuilder<JointSpring>& t);
};

class HingeJoint final : public Joint {
public:
    /// The axis in this body's local space.
    Vector3 axis{1, 0, 0};
    bool useLimits = false;
    JointLimits limits;
    bool useSpring = false;
    JointSpring spring;

    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const Vector3& anchorA,
                                                        const Vector3& anchorB,
                                                        const Quaternion& aToB) const override;
    void AppendKey(std::vector<float>& key) const override;
    static void Describe(TypeBuilder<HingeJoint>& t);
};

}  // namespace engine
