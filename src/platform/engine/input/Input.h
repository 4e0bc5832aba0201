#pragma once
// The current world's input for this frame (see InputSystem): touches, the
// pointer, keys, the pointer axes and typed text.
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/input/Touch.h"

namespace engine {

struct Input {
    /// Touches of this frame (without a touch screen: touch 0 while the primary
    /// pointer button is held, ending on the frame it goes up).
    static int touchCount();
    /// The touch at an index of this frame's list; a default touch when out of range.
    static Touch GetTouch(int index);
    static bool touchSupported();

    /// The pointer in screen pixels from the bottom-left corner.
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    /// Button 0 primary, 1 secondary, 2 middle: held, went down this frame, went up this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// True on a frame where any key or pointer button went down.
    static bool anyKeyDown();

    /// "Mouse X" / "Mouse Y": the pointer's movement this frame, or the first
    /// finger's while one is on the touch screen (pixels times
    /// InputSystem::kPointerAxisSensitivity). Another name is 0 with an error line
    /// (once per name).
    static float GetAxis(std::string_view axisName);
    /// Text typed this frame (UTF-8).
    static std::string inputString();
};

}  // namespace engine
