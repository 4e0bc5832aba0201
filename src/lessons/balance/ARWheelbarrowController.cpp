/*
 * OnTapped starts the lift through tiltDir, a released first touch switches it to lowering, and
 * Update moves the barrow one step a frame to match.
 */
#include "lessons/balance/ARWheelbarrowController.h"

#include "platform/engine/input/Input.h"

using namespace engine;

void ARWheelbarrowController::Awake() {
    LeverController::Awake();
    if (touchRipple) touchRipple->Play();
}

void ARWheelbarrowController::OnTapped(SceneObject& hit) {
    if (hit.name == "barrowCtrl_tiltUp") tiltDir = "U";
    SetLabelsShown(true);
}

void ARWheelbarrowController::Update() {
    if (Input::touchCount() > 0) {
        const TouchPhase phase = Input::GetTouch(0).phase;
        if (phase == TouchPhase::Began && touchRipple) touchRipple->Stop();
        // A finger the system takes away lowers it too, so the barrow never stays up.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) tiltDir = "D";
    }
    LeverController::Update();
    FaceLabels();
    if (tiltDir == "U") {
        SetLabelsShown(true);
        if (TiltOf(tiltObject) >= -tiltLimit) Turn(tiltObject, -1);
    } else if (tiltDir == "D") {
        SetLabelsShown(false);
        // Lowering stops once z is no longer negative, so the last step can carry the barrow
        // slightly past level.
        if (TiltOf(tiltObject) < 0) Turn(tiltObject, 1);
    }
}
