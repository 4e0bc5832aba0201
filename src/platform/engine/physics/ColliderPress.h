#pragma once
// The press that went down on a collider: while the primary pointer (or the first
// touch) stays down, every frame it has moved the components of that collider's
// object get OnMouseDrag. Lifting it, or the system taking the touch away, ends
// the press.
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Collider;

class ColliderPress {
public:
    /// A press went down at a screen point, on this collider (null: on none).
    void Begin(Collider* collider, Vector2 screenPoint);
    /// The press is still down at a screen point: a drag when it moved.
    void Hold(Vector2 screenPoint);
    /// The press went up or was taken away.
    void End();

private:
    Ref<Collider> collider_;
    Vector2 last_{0};
};

}  // namespace engine
