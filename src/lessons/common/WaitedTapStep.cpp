/*
 * Counts the wait up in Update and lets OnTap take a step once it is full; the outer test makes
 * the particles start once per wait.
 */
#include "lessons/common/WaitedTapStep.h"

#include "lessons/common/ParticleSwitch.h"
#include "platform/engine/Time.h"

void WaitedTapStep::Update() {
    if (fTimer < fInputWait) {
        fTimer += engine::Time::deltaTime();
        if (fTimer >= fInputWait) ParticleSwitch::SetRipple(prtclTouch, true);
    }
    TapAnywhereScript::Update();
}

void WaitedTapStep::OnTap() {
    if (fTimer < fInputWait) return;
    ParticleSwitch::SetRipple(prtclTouch, false);
    fTimer = 0;
    Step();
}
