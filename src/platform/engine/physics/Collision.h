#pragma once
// What a contact between two colliders reports to the components of each side:
// the other collider, the points where they touch and how fast they met.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// One point where two colliders touch.
struct ContactPoint {
    Vector3 point{0};
    /// Points from the other collider toward this side's collider.
    Vector3 normal{0};
    /// Negative while the colliders overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// Valid during the hook it is given to.
struct Collision {
    /// The other side's collider.
    Collider* collider = nullptr;
    /// The other side's rigid body, or nullptr when it has none.
    Rigidbody* rigidbody = nullptr;
    std::vector<ContactPoint> contacts;
    /// Velocity of the other side relative to this side.
    Vector3 relativeVelocity{0};

    /// The object of the other collider.
    SceneObject& sceneObject() const;
    /// The other rigid body's transform when there is one, else the other collider's.
    Transform& transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace engine
