/*
 * Restarts one animator state at each press, enabling the animator beforehand.
 */
#include "lessons/tapanimations/Animation.h"

#include "lessons/common/LessonTap.h"

void Animation::Update() {
    if (!LessonTap::PointerPress() || !anim) return;
    anim->SetEnabled(true);
    anim->Play("FullGunFireSequence", -1, 0);
}
