#pragma once
// One finger on the touch screen as the current frame sees it.
#include "platform/engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// Stays the same for one finger from Began to Ended.
    int fingerId = 0;
    /// Screen pixels from the bottom-left corner.
    Vector2 position{0, 0};
    /// Movement since the last frame, in pixels.
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
