#pragma once
// Whether a UI rectangle on a screen-space canvas can be seen.
#include <array>

#include "platform/engine/Math.h"

struct PagelumeHelperExtensions {
    /// worldCorners: the rectangle's corners bottom-left, top-left, top-right,
    /// bottom-right, in world coordinates that are screen pixels. Visible when the
    /// bottom-left or else the top-right corner lies on the screen (x and y from 0
    /// inclusive to the screen size exclusive).
    static bool IsVisibleFrom(const std::array<engine::Vector3, 4>& worldCorners, engine::Vector2 screenSize);
};
