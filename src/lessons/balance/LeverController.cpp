/*
 * Supplies the tilt reading, the timed turning step and the label facing that a lever script
 * combines in its own Update.
 */
#include "lessons/balance/LeverController.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using namespace engine;

void LeverController::Awake() {
    TouchRayScript::Awake();
    tiltDir.clear();
    SetLabelsShown(false);
}

void LeverController::FaceLabels() {
    if (!mainCam) return;
    // The camera's mirror point through the lever: lever at the origin, camera at (0, 0, -5),
    // target (0, 0, 5).
    const Vector3 away = 2.0f * transform().position() - mainCam->transform().position();
    for (const ObjectRef& label : {labelEffort, labelLoad, labelFulcrum})
        if (label) label->transform().LookAt(away);
}

// For a turn about z alone this is sin(angle / 2), so 30 degrees reads about 0.26.
float LeverController::TiltOf(const ObjectRef& part) { return part ? part->transform().localRotation().z : 0; }

void LeverController::Turn(const ObjectRef& part, float sign) const {
    if (part) part->transform().Rotate(Vector3(0, 0, 1), sign * tiltSpeed * Time::deltaTime(), Space::Self);
}
