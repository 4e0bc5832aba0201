#pragma once
// Two blocks of ground sliding past each other: while the animation rests in
// "Idle", a swipe (a touch that begins, moves and ends) sets the fault going.
// Ending upward plays "RightLateral" ("Right-Lateral Fault"), otherwise
// "LeftLateral" ("Left-Lateral Fault").
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class LateralFaultsController final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject> faultLabel;

    void Update() override;
    static void Describe(engine::TypeBuilder<LateralFaultsController>& t) { PAGELUME_FIELDS(t, anim, faultLabel); }

private:
    void Slide(bool upward);
    bool began_ = false, moved_ = false, upward_ = false;
};
