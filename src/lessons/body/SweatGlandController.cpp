/*
 * Each frame Update handles taps, or with repeatAnim calls OnTap itself, whose Idle test holds it
 * back until the gland rests, then passes both fill values on.
 */
#include "lessons/body/SweatGlandController.h"

#include "lessons/common/AnimationWait.h"

void SweatGlandController::Update() {
    if (repeatAnim)
        OnTap();
    else
        TapAnywhereScript::Update();
    Fill(coilMaterial, sw_coilValue, coilShown_);
    Fill(tubeMaterial, sw_tubeValue, tubeShown_);
}

void SweatGlandController::OnTap() {
    if (InState(anim.get(), "Idle") && !anim->IsInTransition(0)) anim->SetTrigger("StartSweating");
}

void SweatGlandController::Fill(const std::shared_ptr<engine::Material>& material, float value, std::optional<float>& shown) {
    // An empty shown equals no value, so the first fill is written even at 0.
    if (!material || shown == value) return;
    material->SetFloat("_FillAmount", value);
    shown = value;
}
