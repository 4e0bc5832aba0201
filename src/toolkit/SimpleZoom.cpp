#include "toolkit/SimpleZoom.h"

#include <algorithm>

#include "platform/engine/render/Camera.h"
#include "platform/gestures/Gesture.h"

void SimpleZoom::Describe(engine::TypeBuilder<SimpleZoom>& t) {
    t.Field("enabled", &SimpleZoom::enabled);
    PAGELUME_FIELDS(t, MinFov, MaxFov);
}

void SimpleZoom::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    const float pinch = gestures::Gesture::PinchScale();
    if (!camera || pinch <= 0) return;
    // min then max: bounds authored the wrong way round give MinFov rather than undefined results
    camera->fieldOfView = std::max(std::min(camera->fieldOfView / pinch, MaxFov), MinFov);
}
