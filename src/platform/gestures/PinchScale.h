#pragma once
// The pinch of one frame as a scale factor: above 1 when the fingers spread
// (zoom in), below 1 when they close, exactly 1 when there is no pinch. The
// factor is always above 0, so a view may be divided by it.
#include <span>

#include "platform/gestures/FingerSample.h"

namespace gestures {

/// How much one wheel notch scales, as a pinch would: a notch up is this
/// factor, a notch down its inverse.
inline constexpr float kWheelNotchScale = 1.1f;

/// This frame's finger spread over the last frame's, the spread being the
/// fingers' mean distance from their centre. 1 with fewer than two fingers or
/// when the fingers were all at one point on the last frame.
float PinchScale(std::span<const FingerSample> fingers);

/// The mouse wheel's vertical scroll of a frame (notches, up positive) as a pinch.
float WheelPinchScale(float scrollNotches);

}  // namespace gestures
