#pragma once
// A rigid body: moves its object under gravity, forces and contacts, with the
// colliders on its object and below it. Dynamic bodies write their pose to the
// transform every physics step; kinematic ones follow their transform (and push
// dynamic bodies out of the way). Moving a dynamic body's transform teleports it.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/physics/ForceMode.h"
#include "platform/engine/physics/RigidbodyConstraints.h"

namespace engine {

template <class T>
class TypeBuilder;
namespace physics_detail {
struct BodyState;
}

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Editor-set; changes take effect at the next physics step or force call.
    float mass = 1;
    /// Linear and angular slowing down, per second.
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    /// Off: the body passes through everything and no ray hits it.
    bool detectCollisions = true;
    /// Kinetic energy per unit of mass below which the body may fall asleep.
    float sleepThreshold = 0.005f;

    /// Units per second in world space.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    /// Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    /// The body's world position and rotation as the simulation has them.
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// A force along the body's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A push away from a point, falling off linearly to nothing at the radius
    /// (radius 0: no fall-off); the upward modifier lowers the point by that much
    /// so that bodies are thrown up as well.
    void AddExplosionForce(float force, const Vector3& explosionPosition, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    /// Moves a kinematic body to a pose for the next step (dynamic ones teleport).
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    /// True while the physics world holds the body (active in the hierarchy).
    bool inPhysicsWorld() const { return state_ != nullptr; }
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Rigidbody>& t);

private:
    friend class PhysicsWorld;
    std::unique_ptr<physics_detail::BodyState> state_;
    /// Velocities kept while the body is out of the world.
    Vector3 pendingVelocity_{0};
    Vector3 pendingAngularVelocity_{0};
};

}  // namespace engine
