/*
 * Registers the collider with the current physics world while it is enabled and answers queries
 * from the state held for it. A null state_ means the world doesn't hold the collider, so the
 * queries then return an empty result. The hit and collision accessors resolve to the collider's
 * own object or to its rigid body.
 */
#include "platform/engine/physics/Collider.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/physics/PhysicsInternals.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;
// Defined here because destroying the unique_ptr needs the full ColliderState type, which the
// header only declares.
Collider::~Collider() = default;

void Collider::Describe(TypeBuilder<Collider>& t) { PAGELUME_FIELDS(t, isTrigger, material); }

void Collider::OnEnable() { PhysicsWorld::Current().Add(*this); }
void Collider::OnDisable() { PhysicsWorld::Current().Remove(*this); }

Rigidbody* Collider::attachedRigidbody() const { return state_ ? state_->body : nullptr; }

Bounds Collider::bounds() const {
    if (!state_ || !state_->shape) return {};
    btTransform pose;
    // A collider with its own Bullet object uses that object's pose; otherwise the pose comes from
    // the transform, moved to the shape's centre.
    if (state_->alone) {
        pose = state_->alone->object->getWorldTransform();
    } else {
        const Transform& t = transform();
        pose = physics_detail::ToBt(t.TransformPoint(localCenter()), t.rotation());
    }
    btVector3 lo, hi;
    state_->shape->getAabb(pose, lo, hi);
    return Bounds::FromMinMax(physics_detail::FromBt(lo), physics_detail::FromBt(hi));
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    if (!state_) return std::nullopt;
    // Casts through the whole world and keeps the hit on this collider, so others in front don't
    // block it. Triggers are included so that a trigger collider can be found too.
    for (const RaycastHit& hit : PhysicsWorld::Current().RaycastAll(ray, maxDistance, ~0, QueryTriggerInteraction::Collide))
        if (hit.collider == this) return hit;
    return std::nullopt;
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform& RaycastHit::transform() const {
    // A hit on a body's child collider gives the body's transform, whereas sceneObject() stays
    // with the collider's object.
    if (Rigidbody* rb = rigidbody()) return rb->transform();
    return collider->transform();
}

SceneObject& RaycastHit::sceneObject() const { return collider->sceneObject(); }

SceneObject& Collision::sceneObject() const { return collider->sceneObject(); }

Transform& Collision::transform() const { return rigidbody ? rigidbody->transform() : collider->transform(); }

void PhysicMaterial::Describe(TypeBuilder<PhysicMaterial>& t) {
    PAGELUME_FIELDS(t, dynamicFriction, staticFriction, bounciness, frictionCombine, bounceCombine);
}

}  // namespace engine
