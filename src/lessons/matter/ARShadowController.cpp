/*
 * Turns the sun's pivot by the first finger's horizontal movement, passing each new angle through
 * Allowed before it is stored.
 */
#include "lessons/matter/ARShadowController.h"

#include "lessons/common/LessonMath.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"

using namespace engine;

void ARShadowController::Update() {
    if (!sunPivot || Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase != TouchPhase::Moved) return;
    Transform& pivot = sunPivot->transform();
    Vector3 angles = pivot.localEulerAngles();
    angles.z = Allowed(angles.z - moveMultiplier * touch.deltaPosition.x);
    pivot.SetLocalEulerAngles(angles);
}

float ARShadowController::Allowed(float z) {
    // A long drag can pass 0 or 360; the angle is judged where it lands.
    const float result = LessonMath::Degrees360(z);
    // For example, -10 wraps to 350 and is kept, 120 lands on 50 and 250 on 310; the midpoint 205
    // goes to 310.
    if (result <= 50 || result >= 310) return result;
    return result - 50 < 360 - result ? 50 : 310;
}
