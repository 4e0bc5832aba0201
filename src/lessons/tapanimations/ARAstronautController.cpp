/*
 * Flips the floating flag first, so the triggers and the sound follow the new state.
 */
#include "lessons/tapanimations/ARAstronautController.h"

#include "lessons/common/LessonSound.h"

void ARAstronautController::OnTap() {
    if (touchPrtcl) touchPrtcl->Stop();
    isFloating = !isFloating;
    if (anim) anim->SetTrigger(isFloating ? "float" : "walk");
    if (isFloating && soundClip) LessonSound::PlayOnMain(soundClip->name);
}
