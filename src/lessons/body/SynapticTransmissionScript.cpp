/*
 * Starts the action potential from Idle alone, so taps in other states do nothing.
 */
#include "lessons/body/SynapticTransmissionScript.h"

#include "lessons/common/AnimationWait.h"

void SynapticTransmissionScript::OnTap() {
    if (InState(anim.get(), "Idle")) StartTask(TriggerAndWait(anim, "StartActionPotential"));
}
