/*
 * Passes velocity, force and sleep calls on to the Bullet body held in state_, converting vectors
 * with ToBt and FromBt. OnEnable and OnDisable hand the component to PhysicsWorld and take it
 * back. While state_ is null, velocity setters fill the pending fields, pose reads fall back to
 * the transform, and forces are dropped. With a body present, velocity setters and force calls run
 * SyncBody first, then do nothing if the body is kinematic.
 */
#include "platform/engine/physics/Rigidbody.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/physics/PhysicsInternals.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    PAGELUME_FIELDS(t, mass, drag, angularDrag, useGravity, isKinematic, constraints, detectCollisions, sleepThreshold);
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().Add(*this); }
void Rigidbody::OnDisable() { PhysicsWorld::Current().Remove(*this); }

Vector3 Rigidbody::velocity() const { return state_ ? FromBt(state_->rigid().getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!state_) {
        pendingVelocity_ = v;
        return;
    }
    PhysicsWorld::Current().SyncBody(*this);
    btRigidBody& rb = state_->rigid();
    if (isKinematic) return;
    // The linear factor scales each axis, so with a factor of (1, 0, 1) a velocity of (3, 5, 2)
    // becomes (3, 0, 2).
    rb.setLinearVelocity(ToBt(v) * rb.getLinearFactor());
    // Bullet does not wake a body when its velocity is set; without this a sleeping body would
    // stay still.
    rb.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return state_ ? FromBt(state_->rigid().getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!state_) {
        pendingAngularVelocity_ = w;
        return;
    }
    PhysicsWorld::Current().SyncBody(*this);
    btRigidBody& rb = state_->rigid();
    if (isKinematic) return;
    rb.setAngularVelocity(ToBt(w) * rb.getAngularFactor());
    rb.activate(true);
}

Vector3 Rigidbody::position() const {
    return state_ ? FromBt(state_->rigid().getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return state_ ? FromBt(state_->rigid().getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!state_) return;
    PhysicsWorld::Current().SyncBody(*this);
    if (isKinematic) return;
    btRigidBody& rb = state_->rigid();
    const btVector3 f = ToBt(force);
    // Bullet stores the inverse mass, which is 0 for an immovable body; the test avoids dividing
    // by it. Multiplying by m cancels the mass: with mass 2, an acceleration of 3 becomes a force
    // of 6.
    const btScalar m = rb.getInvMass() > 0 ? 1 / rb.getInvMass() : 0;
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(f); break;
        case ForceMode::Acceleration: rb.applyCentralForce(f * m); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rb.applyCentralImpulse(f * m); break;
    }
    rb.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!state_) return;
    PhysicsWorld::Current().SyncBody(*this);
    if (isKinematic) return;
    btRigidBody& rb = state_->rigid();
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: rb.applyTorque(t); break;
        case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
        case ForceMode::Acceleration: {
            // Torque is inertia times angular acceleration, so the world-space inverse tensor is
            // inverted back to make the result independent of the body's mass and shape.
            const btMatrix3x3 inertia = rb.getInvInertiaTensorWorld().inverse();
            rb.applyTorque(inertia * t);
            break;
        }
        case ForceMode::VelocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
    }
    rb.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

// The push runs from the lowered point to the body's origin, and distance is measured from that
// point too. With force 100, radius 4 and distance 1, the falloff is 0.75 and the push 75. A body
// at the point itself has no direction, so it goes straight up instead of dividing by zero.
void Rigidbody::AddExplosionForce(float force, const Vector3& explosionPosition, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vector3 origin = explosionPosition - Vector3(0, upwardsModifier, 0);
    const Vector3 away = position() - origin;
    const float distance = glm::length(away);
    if (radius > 0 && distance > radius) return;
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    const Vector3 direction = distance > 1e-6f ? away / distance : Vector3(0, 1, 0);
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& p) { transform().SetPosition(p); }
void Rigidbody::MoveRotation(const Quaternion& q) { transform().SetRotation(q); }

bool Rigidbody::IsSleeping() const { return state_ && !state_->rigid().isActive(); }

void Rigidbody::Sleep() {
    if (state_ && !isKinematic) {
        // Velocities are cleared before the state changes, so a later wake-up does not resume the
        // old motion.
        state_->rigid().setLinearVelocity(btVector3(0, 0, 0));
        state_->rigid().setAngularVelocity(btVector3(0, 0, 0));
        state_->rigid().setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (state_) state_->rigid().activate(true);
}

}  // namespace engine
