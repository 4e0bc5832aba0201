/*
 * Follows the first touch from frame to frame and turns a finished swipe into an animator trigger
 * and a matching label. The flags carry the gesture between frames, and Ended or Canceled resets
 * those that would let it count.
 */
#include "lessons/motion/LateralFaultsController.h"

#include "lessons/common/AnimationWait.h"
#include "lessons/common/LessonLabel.h"
#include "platform/engine/input/Input.h"

void LateralFaultsController::Update() {
    if (!InState(anim.get(), "Idle") || engine::Input::touchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            began_ = true;
            moved_ = upward_ = false;
            break;
        case engine::TouchPhase::Moved:
            // A move counts only if the touch's beginning was seen here.
            moved_ = began_;
            // A purely sideways move keeps the last direction; with no vertical movement at all,
            // the swipe counts as not upward.
            if (touch.deltaPosition.y != 0) upward_ = touch.deltaPosition.y > 0;
            break;
        case engine::TouchPhase::Ended:
            if (began_ && moved_) Slide(upward_);
            began_ = moved_ = false;
            break;
        case engine::TouchPhase::Canceled: began_ = moved_ = false; break;
        case engine::TouchPhase::Stationary: break;
    }
}

void LateralFaultsController::Slide(bool upward) {
    anim->SetTrigger(upward ? "RightLateral" : "LeftLateral");
    LessonLabel::SetText(faultLabel.get(), upward ? "Right-Lateral Fault" : "Left-Lateral Fault");
}
