/*
 * Moves one way from solid through liquid to gas. OnTap blanks the label, fires the animator's
 * trigger and starts Change, which sets the new state after its wait. Only the step to liquid
 * opens the gate and plays the ripple again; gas is the end.
 */
#include "lessons/matter/ARMatterStatesController.h"

#include "lessons/common/LessonLabel.h"
#include "lessons/common/ParticleSwitch.h"
#include "platform/engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

void PlayRipple(const ObjectRef& ripple) {
    if (auto* particles = ripple ? ripple->GetComponent<ParticleSystem>() : nullptr) {
        particles->settings.prewarm = false;
        particles->Play();
    }
}

}  // namespace

void ARMatterStatesController::Awake() {
    LessonLabel::SetText(stateTxt.get(), "Current State: Solid (Ice)");
    state = "solid";
    PlayRipple(touchRipple);
}

void ARMatterStatesController::OnTap() {
    // The state is tested first, so a tap on gas does not take the gate.
    if (state == "gas" || !gate.Take()) return;
    LessonLabel::SetText(stateTxt.get(), "");
    ParticleSwitch::StopAndClear(touchRipple);
    // Read before the wait, since state keeps its old value until Change resumes.
    const bool fromSolid = state == "solid";
    if (anim) anim->SetTrigger(fromSolid ? "melting" : "evaporate");
    StartTask(Change(fromSolid));
}

FrameTask ARMatterStatesController::Change(bool fromSolid) {
    co_await Seconds(3);
    if (!fromSolid) {
        state = "gas";
        LessonLabel::SetText(stateTxt.get(), "Current State: Gas (Water Vapor)");
        co_return;
    }
    state = "liquid";
    LessonLabel::SetText(stateTxt.get(), "Current State: Liquid (Water)");
    PlayRipple(touchRipple);
    gate.canInput = true;
}
