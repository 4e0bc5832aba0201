#pragma once
// Base of joints: links the rigid body on this object to another body, or to
// the world when connectedBody is empty. Anchors are in each body's local space;
// with autoConfigureConnectedAnchor the bodies keep the placement they had when
// the joint was made.
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/physics/Rigidbody.h"

class btRigidBody;
class btTypedConstraint;

namespace engine {

template <class T>
class TypeBuilder;
namespace physics_detail {
struct JointState;
}

class Joint : public Behaviour {
public:
    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0};
    Vector3 connectedAnchor{0};
    bool autoConfigureConnectedAnchor = true;
    /// The joint breaks (and is destroyed) beyond this force.
    float breakForce = std::numeric_limits<float>::infinity();

    /// The rigid body on this object, or nullptr.
    Rigidbody* body() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Builds the constraint between two bodies (b is the world's fixed body when
    /// there is no connected body): the anchor in each body's space, and the
    /// rotation turning directions of a's space into b's.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const Vector3& anchorA,
                                                                const Vector3& anchorB,
                                                                const Quaternion& aToB) const = 0;

    /// The values the constraint is built from; a change rebuilds it.
    virtual void AppendKey(std::vector<float>& key) const;

    static void Describe(TypeBuilder<Joint>& t);

private:
    friend class PhysicsWorld;
    std::unique_ptr<physics_detail::JointState> state_;
};

}  // namespace engine
