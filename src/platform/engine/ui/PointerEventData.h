#pragma once
// One pointer (the mouse, or one finger) as the event system follows it from
// press to release, handed to every pointer event.
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace engine {

struct PointerEventData {
    /// The mouse is kMouseId; a finger is its finger id.
    static constexpr int kMouseId = -1;
    int pointerId = kMouseId;
    /// Screen pixels from the bottom-left corner.
    Vector2 position{0, 0};
    /// Movement since the last frame.
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    /// The object the pointer is over (the top-most graphic hit), if any.
    Ref<SceneObject> pointerCurrentRaycast;
    /// The object that took the press (handles down or click), if any.
    Ref<SceneObject> pointerPress;
    /// The object being dragged (or that would be, once the pointer moves far enough).
    Ref<SceneObject> pointerDrag;
    bool dragging = false;
    /// A release on the pressed object clicks it (cleared when a drag takes over).
    bool eligibleForClick = false;
    /// Drag only after moving the event system's drag threshold (a handler may clear it).
    bool useDragThreshold = true;
    /// Scroll-wheel movement this frame.
    Vector2 scrollDelta{0, 0};
    /// True while the pointer is down.
    bool pressed = false;
};

}  // namespace engine
