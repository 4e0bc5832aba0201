#pragma once
// What a ray cast hit.
#include "platform/engine/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct RaycastHit {
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
    /// Valid for the frame of the cast.
    Collider* collider = nullptr;

    /// The hit collider's rigid body, or nullptr.
    Rigidbody* rigidbody() const;
    /// The rigid body's transform when there is one, else the collider's.
    Transform& transform() const;
    /// The scene object of the collider.
    SceneObject& sceneObject() const;
};

}  // namespace engine
