/*
 * One timer carries the change both ways: OnTap restarts it when idle, and Update turns its factor
 * into a blend.
 */
#include "lessons/matter/ARChocolateHillsController.h"

#include "platform/engine/Time.h"

using namespace engine;

void ARChocolateHillsController::Awake() {
    if (hillMaterial) hillMaterial->SetFloat("_Blend", 0);
    // The timer must be idle before the first Update, or the hills would change without a tap.
    change_.Finish();
}

void ARChocolateHillsController::Update() {
    TapAnywhereScript::Update();
    if (change_.Idle()) return;
    change_.Tick(Time::deltaTime());
    const float progress = change_.Factor();
    // A factor of 0.25 gives 0.25 on the way to brown and 0.75 on the way back.
    Blend(isBrown ? 1 - progress : progress);
    // Flipped only after the last blend is set, because the line above takes its direction from
    // isBrown.
    if (change_.Idle()) isBrown = !isBrown;
}

void ARChocolateHillsController::OnTap() {
    if (!change_.Idle()) return;
    change_.fTransitionTime = tDuration;
    change_.Restart();
}

void ARChocolateHillsController::Blend(float blend) {
    if (!hillMaterial) return;
    const Color green{0.75f, 1, 0.5f, 1}, brown{1, 0.75f, 0.25f, 1};
    hillMaterial->SetFloat("_Blend", blend);
    hillMaterial->SetColor("_Tint", Color::Lerp(green, brown, blend));
}
