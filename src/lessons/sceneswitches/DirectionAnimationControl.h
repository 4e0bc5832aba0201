#pragma once
// A character turning: tapping a direction's plain or highlighted box plays its
// animation (animator integer "animationctr" 2..5), names it in txtposition and
// lights that box; the other boxes show plain. Rays come from the script camera.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class DirectionAnimationControl final : public PointerTapScript {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Camera> mainCam;
    ObjectRef txtposition, front, left, right, back, hfront, hleft, hright, hback;

    void Awake() override;
    static void Describe(engine::TypeBuilder<DirectionAnimationControl>& t) {
        PAGELUME_FIELDS(t, anim, txtposition, front, left, right, back, hfront, hleft, hright, hback);
    }

protected:
    const engine::Camera* RayCamera() const override { return mainCam.get(); }
    void OnTapped(engine::SceneObject& hit) override;
};
