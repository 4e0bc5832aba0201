/*
 * Reads touch 0 anew on each call, so a resting, starting or lifted finger gives nullopt rather
 * than zero movement.
 */
#include "lessons/common/TouchMovement.h"

#include "platform/engine/input/Input.h"

std::optional<engine::Vector2> TouchMovement::FirstTouchMoved() {
    if (engine::Input::touchCount() == 0) return std::nullopt;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Moved) return std::nullopt;
    return touch.deltaPosition;
}
