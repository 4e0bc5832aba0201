#include "platform/gestures/Gesture.h"

#include <vector>

#include "platform/engine/input/Input.h"
#include "platform/gestures/PinchScale.h"

namespace gestures {

float Gesture::PinchScale() {
    std::vector<FingerSample> fingers;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        // A finger that has just come down has no last position; one that lifted takes no part.
        if (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary)
            fingers.push_back({touch.position, touch.deltaPosition});
    }
    return gestures::PinchScale(fingers) * WheelPinchScale(engine::Input::mouseScrollDelta().y);
}

}  // namespace gestures
