#pragma once
// Dragging with the first finger (the mouse counts as one): its movement this
// frame, while it moves.
#include <optional>

#include "platform/engine/Math.h"

struct TouchMovement {
    /// The first touch's movement in pixels on a frame where it is in its moved phase.
    static std::optional<engine::Vector2> FirstTouchMoved();
};
