/*
 * Ticks the input gate before the inherited tap handling, so a tap is judged by the gate's state
 * this frame.
 */
#include "lessons/tapanimations/ARFreezeMeltController.h"

#include "platform/engine/Time.h"

void ARFreezeMeltController::Update() {
    gate.Tick(engine::Time::deltaTime());
    TapAnywhereScript::Update();
}

void ARFreezeMeltController::OnTap() {
    if (!gate.canInput) return;
    isFrozen = !isFrozen;
    if (isFrozen) gate.Close(13);
    if (anim) anim->SetTrigger("playSim");
}
