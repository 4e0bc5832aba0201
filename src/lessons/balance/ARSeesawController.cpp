/*
 * OnTapped records a direction in tiltDir, and Update then keeps turning the seat that way, one
 * step a frame, until the tilt passes the limit.
 */
#include "lessons/balance/ARSeesawController.h"

#include "platform/engine/Transform.h"

using namespace engine;

void ARSeesawController::Awake() {
    LeverController::Awake();
    for (ParticleSystem* ripple : {touchRippleA.get(), touchRippleB.get()})
        if (ripple) ripple->Play();
}

void ARSeesawController::OnTapped(SceneObject& hit) {
    for (ParticleSystem* ripple : {touchRippleA.get(), touchRippleB.get()})
        if (ripple) ripple->Stop();
    if (hit.name == "seesawCtrl_tiltL") PlaceLabels(1, "L");
    if (hit.name == "seesawCtrl_tiltR") PlaceLabels(-1, "R");
    SetLabelsShown(true);
}

void ARSeesawController::PlaceLabels(float effortSide, const char* direction) {
    // Side 1 puts effort at x = 25 and load at -25; side -1 swaps them.
    if (labelEffort) labelEffort->transform().SetLocalPosition(Vector3(25 * effortSide, 10, 0));
    if (labelLoad) labelLoad->transform().SetLocalPosition(Vector3(-25 * effortSide, 10, 0));
    tiltDir = direction;
}

void ARSeesawController::Update() {
    LeverController::Update();
    FaceLabels();
    // Tilt is tested before the step, so the seat may stop up to one step past tiltLimit.
    if (tiltDir == "R" && TiltOf(seatObject) <= tiltLimit) Turn(seatObject, 1);
    if (tiltDir == "L" && TiltOf(seatObject) >= -tiltLimit) Turn(seatObject, -1);
}
