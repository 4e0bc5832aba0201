#include "platform/gestures/PinchScale.h"

#include <algorithm>
#include <cmath>

namespace gestures {
namespace {

// Below this the last frame's spread is too small for a ratio that means anything.
constexpr float kMinimumSpread = 1e-3f;
// Wheel scrolls beyond this many notches in one frame count as this many, so
// the factor stays finite and above 0.
constexpr float kMaximumNotches = 50.0f;

engine::Vector2 Centre(std::span<const FingerSample> fingers, bool last) {
    engine::Vector2 sum(0, 0);
    for (const FingerSample& f : fingers) sum += last ? f.position - f.deltaPosition : f.position;
    return sum / static_cast<float>(fingers.size());
}

float Spread(std::span<const FingerSample> fingers, bool last) {
    const engine::Vector2 centre = Centre(fingers, last);
    float sum = 0;
    for (const FingerSample& f : fingers)
        sum += glm::distance(last ? f.position - f.deltaPosition : f.position, centre);
    return sum / static_cast<float>(fingers.size());
}

}  // namespace

float PinchScale(std::span<const FingerSample> fingers) {
    if (fingers.size() < 2) return 1.0f;
    const float before = Spread(fingers, true);
    if (!(before > kMinimumSpread)) return 1.0f;
    const float scale = Spread(fingers, false) / before;
    return scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

float WheelPinchScale(float scrollNotches) {
    if (!std::isfinite(scrollNotches)) return 1.0f;
    return std::pow(kWheelNotchScale, std::clamp(scrollNotches, -kMaximumNotches, kMaximumNotches));
}

}  // namespace gestures
