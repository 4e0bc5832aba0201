/*
 * Tests two opposite corners of a rectangle against the screen.
 */
#include "core/PagelumeHelperExtensions.h"

namespace {

bool OnScreen(const engine::Vector3& point, engine::Vector2 screenSize) {
    // On a 100 by 50 screen the point (99, 49) is inside and (100, 49) is not.
    return point.x >= 0 && point.x < screenSize.x && point.y >= 0 && point.y < screenSize.y;
}

}  // namespace

bool PagelumeHelperExtensions::IsVisibleFrom(const std::array<engine::Vector3, 4>& worldCorners,
                                             engine::Vector2 screenSize) {
    return OnScreen(worldCorners[0], screenSize) || OnScreen(worldCorners[2], screenSize);
}
