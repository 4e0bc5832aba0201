#pragma once
// One finger that touched the screen on this frame and the last one.
#include "platform/engine/Math.h"

namespace gestures {

struct FingerSample {
    /// Screen pixels this frame.
    engine::Vector2 position{0, 0};
    /// Movement since the last frame, in pixels.
    engine::Vector2 deltaPosition{0, 0};
};

}  // namespace gestures
