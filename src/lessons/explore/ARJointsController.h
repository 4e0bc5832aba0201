/*
 * Pairs three joint names with three animator triggers by position, and sets the trigger for the
 * part that OnPart receives.
 */
#pragma once
// The joints: tapping a joint plays its animation and shows its label.
#include "lessons/common/PartLabelTaps.h"
#include "platform/engine/animation/Animator.h"

class ARJointsController final : public PartLabelTaps {
public:
    engine::Ref<engine::Animator> jointAni;

    ARJointsController() : PartLabelTaps({"PivotJoint", "BallSocketJoint", "HingeJoint"}) {}
    static void Describe(engine::TypeBuilder<ARJointsController>& t) { PAGELUME_FIELDS(t, jointAni, LabelList); }

protected:
    void OnPart(std::optional<std::size_t> part, engine::SceneObject&) override {
        // Must keep the order of the names given to the constructor: part 1, BallSocketJoint, sets
        // playBall.
        static constexpr const char* kTriggers[] = {"playPivot", "playBall", "playHinge"};
        if (part && jointAni) jointAni->SetTrigger(kTriggers[*part]);
    }
};
