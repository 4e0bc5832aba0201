/*
 * Runs one flip at a time for a pair of magnets. A tapped trigger starts its magnet's flip, the
 * magnet calls CheckMagnets when done, and the answering animation follows. The triggers stay off
 * from the tap until that animation ends, so each magnet's MagnetParent must lead back to this
 * controller.
 */
#include "lessons/circuits/MagnetPoleController.h"

#include "lessons/circuits/FlipMagnets.h"
#include "lessons/common/AnimationWait.h"
#include "lessons/common/ParticleSwitch.h"

using namespace engine;

namespace {

bool Hits(const Ref<Collider>& trigger, const SceneObject& hit) { return trigger && &trigger->sceneObject() == &hit; }

}  // namespace

void MagnetPoleController::Awake() {
    TouchRayScript::Awake();
    SetTriggers(true);
    ParticleSwitch::Play(touchRippleA);
    ParticleSwitch::Play(touchRippleB);
}

void MagnetPoleController::OnTapped(SceneObject& hit) {
    ParticleSwitch::StopAndClear(touchRippleA);
    ParticleSwitch::StopAndClear(touchRippleB);
    FlipMagnets* flipped = Hits(trigger1, hit) ? magnet1.get() : Hits(trigger2, hit) ? magnet2.get() : nullptr;
    if (!flipped) return;
    SetTriggers(false);
    flipped->ChangePole();
}

void MagnetPoleController::CheckMagnets() { StartTask(AttractOrRepel()); }

FrameTask MagnetPoleController::AttractOrRepel() {
    // Both north or both south repel; one of each attracts, as does a pair with a magnet unset.
    const bool alike = magnet1 && magnet2 && magnet1->isNorth == magnet2->isNorth;
    co_await TriggerAndWait(anim, alike ? "Repel" : "Attract");
    SetTriggers(true);
}

void MagnetPoleController::SetTriggers(bool enabled) {
    for (const Ref<Collider>& trigger : {trigger1, trigger2})
        if (trigger) trigger->SetEnabled(enabled);
}
