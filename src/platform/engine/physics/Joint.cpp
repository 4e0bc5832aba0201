/*
 * Describes the joint components and turns each concrete kind into a Bullet constraint. Enabling a
 * joint only registers it with the current physics world; the world builds the constraint during a
 * later sync, when it hands CreateConstraint the two bodies, both anchors and the rotation between
 * their spaces. AppendKey lists the values a constraint depends on, and derived joints add theirs
 * after the base ones. The fixed joint locks all motion, while the hinge and the spring configure
 * a six-axis Bullet constraint by locking, limiting or freeing single axes.
 */
#include "platform/engine/physics/Joint.h"

#include <glm/gtx/quaternion.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/physics/FixedJoint.h"
#include "platform/engine/physics/HingeJoint.h"
#include "platform/engine/physics/PhysicsInternals.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SpringJoint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace engine {

using physics_detail::ToBt;

// Constructor and destructor are defined here because state_ is a unique_ptr to JointState, which
// is complete only where PhysicsInternals.h is included.
Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::Describe(TypeBuilder<Joint>& t) {
    PAGELUME_FIELDS(t, connectedBody, anchor, connectedAnchor, autoConfigureConnectedAnchor, breakForce);
}

void Joint::OnEnable() { PhysicsWorld::Current().Add(*this); }
void Joint::OnDisable() { PhysicsWorld::Current().Remove(*this); }

void Joint::AppendKey(std::vector<float>& key) const {
    // The key holds five base values, or eight when the connected anchor is set by hand. In
    // automatic mode connectedAnchor is left out, so changing that field alone does not change the
    // key.
    key.insert(key.end(), {anchor.x, anchor.y, anchor.z, autoConfigureConnectedAnchor ? 1.0f : 0.0f, breakForce});
    if (!autoConfigureConnectedAnchor) key.insert(key.end(), {connectedAnchor.x, connectedAnchor.y, connectedAnchor.z});
}

Rigidbody* Joint::body() const { return sceneObject().GetComponent<Rigidbody>(); }

void FixedJoint::Describe(TypeBuilder<FixedJoint>& t) { t.Base<Joint>(); }

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const Vector3& anchorA,
                                                                const Vector3& anchorB, const Quaternion& aToB) const {
    const btTransform frameA(btQuaternion::getIdentity(), ToBt(anchorA));
    // The same frame is given in each body's space. Turning a's axes by aToB makes both frames
    // coincide in the current placement, so that placement becomes the one held.
    const btTransform frameB(ToBt(aToB), ToBt(anchorB));
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

void JointLimits::Describe(TypeBuilder<JointLimits>& t) { PAGELUME_FIELDS(t, min, max); }
void JointSpring::Describe(TypeBuilder<JointSpring>& t) { PAGELUME_FIELDS(t, spring, damper, targetPosition); }

void HingeJoint::Describe(TypeBuilder<HingeJoint>& t) {
    t.Base<Joint>();
    PAGELUME_FIELDS(t, axis, useLimits, limits, useSpring, spring);
}

void HingeJoint::AppendKey(std::vector<float>& key) const {
    Joint::AppendKey(key);
    // Limit and spring values are part of the key even while their switches are off.
    key.insert(key.end(), {axis.x, axis.y, axis.z, useLimits ? 1.0f : 0.0f, limits.min, limits.max, useSpring ? 1.0f : 0.0f,
                           spring.spring, spring.damper, spring.targetPosition});
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const Vector3& anchorA,
                                                                const Vector3& anchorB, const Quaternion& aToB) const {
    // The joint frame's X axis is the hinge axis: X turns (within the limits, pulled
    // by the spring), every other axis is locked.
    const Vector3 axisA = glm::length(axis) > 0 ? glm::normalize(axis) : Vector3(1, 0, 0);
    // An axis of (0, 1, 0) gives a quarter turn about Z, which carries X onto Y. A zero axis
    // cannot be normalized, so it has become X and needs no turn.
    const Quaternion toAxis = glm::rotation(Vector3(1, 0, 0), axisA);
    const btTransform frameA(ToBt(toAxis), ToBt(anchorA));
    // The product applies toAxis first and aToB second: X goes to the hinge axis in a's space,
    // then into b's space.
    const btTransform frameB(ToBt(aToB * toAxis), ToBt(anchorB));
    auto hinge = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB);
    hinge->setLinearLowerLimit(btVector3(0, 0, 0));
    hinge->setLinearUpperLimit(btVector3(0, 0, 0));
    // Bullet treats lower equal to upper as locked and lower above upper as free. Without limits
    // the pair is 1 and 0, so X turns freely; with limits of -90 and 90 degrees it is about -1.57
    // and 1.57.
    const float lo = useLimits ? glm::radians(limits.min) : 1.0f;
    const float hi = useLimits ? glm::radians(limits.max) : 0.0f;
    hinge->setAngularLowerLimit(btVector3(lo, 0, 0));
    hinge->setAngularUpperLimit(btVector3(hi, 0, 0));
    if (useSpring) {
        // Axes 0 to 2 are linear and 3 to 5 angular, so 3 is the turn about the hinge axis.
        hinge->enableSpring(3, true);
        // The last argument, false, makes Bullet use the stiffness as given instead of reducing it
        // for the step length.
        hinge->setStiffness(3, spring.spring, false);
        hinge->setDamping(3, spring.damper, false);
        hinge->setEquilibriumPoint(3, glm::radians(spring.targetPosition));
    }
    return hinge;
}

void SpringJoint::Describe(TypeBuilder<SpringJoint>& t) {
    t.Base<Joint>();
    PAGELUME_FIELDS(t, spring, damper);
}

void SpringJoint::AppendKey(std::vector<float>& key) const {
    Joint::AppendKey(key);
    key.insert(key.end(), {spring, damper});
}

std::unique_ptr<btTypedConstraint> SpringJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const Vector3& anchorA,
                                                                 const Vector3& anchorB, const Quaternion& aToB) const {
    const btTransform frameA(btQuaternion::getIdentity(), ToBt(anchorA));
    const btTransform frameB(ToBt(aToB), ToBt(anchorB));
    auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB);
    joint->setLinearLowerLimit(btVector3(1, 1, 1));  // lower above upper: free
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    joint->setAngularLowerLimit(btVector3(1, 1, 1));
    joint->setAngularUpperLimit(btVector3(0, 0, 0));
    // Only the linear axes get springs. The equilibrium of 0 pulls the two anchors together with
    // no rest length, and equal stiffness on the three axes keeps the pull along the line between
    // them.
    for (int i = 0; i < 3; ++i) {
        joint->enableSpring(i, true);
        joint->setStiffness(i, spring, false);
        joint->setDamping(i, damper, false);
        joint->setEquilibriumPoint(i, 0);
    }
    return joint;
}

}  // namespace engine
