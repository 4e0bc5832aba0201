/*
 * OnMouseDown starts Breathe from Idle alone, and Breathe then steps through the cycle by awaiting
 * animations, a press and timed pauses.
 */
#include "lessons/body/StomataController.h"

#include "lessons/common/AnimationWait.h"
#include "lessons/common/LessonTap.h"

void StomataController::Start() { ObjectSwitch::SetShown({carbonDioxideParticles, oxygenParticles}, false); }

void StomataController::OnMouseDown() {
    if (InState(anim.get(), "Idle") && LessonTap::PointerPress()) StartTask(Breathe());
}

engine::FrameTask StomataController::Breathe() {
    co_await TriggerAndWait(anim, "StartStomata");
    ObjectSwitch::SetShown(carbonDioxideParticles, true);
    co_await NextPointerPress();
    ObjectSwitch::SetShown(carbonDioxideParticles, false);
    ObjectSwitch::SetShown(oxygenParticles, true);
    co_await engine::Seconds(3);
    if (anim) anim->SetTrigger("CloseStomata");
    // Gives the closing animation time to begin; AnimationFinished could otherwise measure the one
    // before it.
    co_await engine::Seconds(0.5f);
    co_await AnimationFinished(anim.get(), 0.9f);
    ObjectSwitch::SetShown(oxygenParticles, false);
}
