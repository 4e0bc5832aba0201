/*
 * Remembers the collider a press began on and sends its object OnMouseDrag as the pointer moves,
 * until End forgets it.
 */
#include "platform/engine/physics/ColliderPress.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsInternals.h"

namespace engine {

void ColliderPress::Begin(Collider* collider, Vector2 screenPoint) {
    collider_ = collider;
    last_ = screenPoint;
}

void ColliderPress::Hold(Vector2 screenPoint) {
    Collider* pressed = collider_.alive();
    // A collider destroyed during the press ends the dragging quietly, and an unmoved pointer
    // sends nothing.
    if (!pressed || screenPoint == last_) return;
    last_ = screenPoint;
    physics_detail::CallOnObject(pressed->sceneObject(), "OnMouseDrag", [](Component& c) { c.OnMouseDrag(); });
}

void ColliderPress::End() { collider_ = nullptr; }

}  // namespace engine
