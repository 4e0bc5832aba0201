/*
 * Waits out the flip animation before changing isNorth, so the pair's controller compares the
 * poles as they stand afterwards.
 */
#include "lessons/circuits/FlipMagnets.h"

#include "lessons/circuits/MagnetPoleController.h"
#include "lessons/common/AnimationWait.h"

void FlipMagnets::ChangePole() { StartTask(Flip()); }

engine::FrameTask FlipMagnets::Flip() {
    co_await TriggerAndWait(anim, "Play");
    isNorth = !isNorth;
    if (auto* pair = MagnetParent ? MagnetParent->GetComponent<MagnetPoleController>() : nullptr) pair->CheckMagnets();
}
