/*
 * Advances the gate before looking for a tap, so this frame's time counts; without closeSeconds_
 * the gate never holds a tap back.
 */
#include "lessons/common/TapTriggerScript.h"

#include "platform/engine/Time.h"

void TapTriggerScript::Update() {
    gate.Tick(engine::Time::deltaTime());
    TapAnywhereScript::Update();
}

void TapTriggerScript::OnTap() {
    if (closeSeconds_ && !gate.Take(*closeSeconds_)) return;
    if (anim) anim->SetTrigger(trigger_);
}
