#pragma once
// The gestures of the current frame, read from the world's input.
namespace gestures {

struct Gesture {
    /// This frame's pinch scale: the pinch of the fingers that touched on this
    /// frame and the last one (see PinchScale.h), times the mouse wheel's
    /// scroll as a pinch on desktops. 1 when there is neither; always above 0.
    static float PinchScale();
};

}  // namespace gestures
