#pragma once
// Base of every collider: a shape on a scene object that rigid bodies bump into,
// rays hit and taps find. A collider under no rigid body is static and follows
// its transform; under one it moves with that body. The object's scale applies.
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ray.h"
#include "platform/engine/physics/Bounds.h"
#include "platform/engine/physics/PhysicMaterial.h"
#include "platform/engine/physics/RaycastHit.h"

class btCollisionShape;

namespace engine {

template <class T>
class TypeBuilder;
class Rigidbody;
namespace physics_detail {
struct ColliderState;
}

class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    /// A trigger reports overlaps (OnTriggerEnter, Stay, Exit) and stops nothing.
    bool isTrigger = false;
    /// Friction and bounce; the defaults when null.
    std::shared_ptr<PhysicMaterial> material;

    /// The rigid body this collider moves with, or nullptr when it is static.
    Rigidbody* attachedRigidbody() const;
    /// The world box around the collider; empty while it is disabled.
    Bounds bounds() const;
    /// True while the physics world holds the collider (enabled and active).
    bool inPhysicsWorld() const { return state_ != nullptr; }
    /// The first hit of a ray on this collider alone.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

    // What the physics world builds the shape from.
    /// The Bullet shape at the object's world scale; moving: on a rigid body.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool moving) const = 0;
    /// The values the shape is built from; a change rebuilds it.
    virtual void AppendShapeKey(std::vector<float>& key) const = 0;
    /// The shape's centre in the object's local space.
    virtual Vector3 localCenter() const { return Vector3(0); }

    static void Describe(TypeBuilder<Collider>& t);

private:
    friend class PhysicsWorld;
    std::unique_ptr<physics_detail::ColliderState> state_;
};

}  // namespace engine
