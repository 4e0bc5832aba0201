/*
 * Eases a sun pivot toward an angle set by dragging and derives the sky and label from it. Each
 * Update first lets FollowDrag adjust targetAngle, then reads the pivot's present angle for the
 * sky colour and MomentAt, and last moves the pivot closer.
 */
#include "lessons/matter/SunriseSunsetScript.h"

#include <algorithm>
#include <cmath>

#include "lessons/common/LessonLabel.h"
#include "lessons/common/LessonMath.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"

using namespace engine;

void SunriseSunsetScript::Start() {
    targetAngle = 75;
    if (sunPivot) {
        Vector3 angles = sunPivot->transform().localEulerAngles();
        angles.z = 75;
        sunPivot->transform().SetLocalEulerAngles(angles);
    }
}

void SunriseSunsetScript::Update() {
    FollowDrag();
    if (!sunPivot) return;
    Transform& pivot = sunPivot->transform();
    Vector3 angles = pivot.localEulerAngles();
    // Signed degrees are needed here: 350 must count as -10 for the range and the easing to pass
    // smoothly through zero.
    const float z = LessonMath::Degrees180(angles.z);
    // With a limit of 75, an angle of 75 gives 0, overhead gives 0.5 and -75 gives 1.
    const float v = LessonMath::InverseLerp(sunRangeLimit, -sunRangeLimit, z);
    if (skyMaterial) skyMaterial->SetColor(skyGradient.Evaluate(v));
    if (const std::string moment = MomentAt(v); moment != moment_) {
        moment_ = moment;
        LessonLabel::SetText(momentLabel.get(), moment);
    }
    // Covers a share of the remaining way, about 1/30 at 60 frames a second; the cap of 1 prevents
    // overshooting after a long frame.
    angles.z = z + (targetAngle - z) * std::min(1.0f, 2 * Time::deltaTime());
    pivot.SetLocalEulerAngles(angles);
}

void SunriseSunsetScript::FollowDrag() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) lastTouch_ = touch.position;
    if (touch.phase != TouchPhase::Moved) return;
    const float target = targetAngle + 0.35f * (touch.position.x - lastTouch_.x);
    // A step beyond the limit is dropped whole, not shortened: from 70, 20 pixels would give 77,
    // so the target stays at 70.
    if (std::abs(target) <= sunRangeLimit) targetAngle = target;
    lastTouch_ = touch.position;
}

std::string SunriseSunsetScript::MomentAt(float v) {
    if (v < 0.2f) return "Sunrise";
    if (v > 0.8f) return "Sunset";
    return "Day";
}
