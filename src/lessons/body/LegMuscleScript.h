#pragma once
// A leg: a tap on any part of it contracts the muscle.
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class LegMuscleScript final : public TouchRayScript {
public:
    engine::Ref<engine::Animator> anim;

    static void Describe(engine::TypeBuilder<LegMuscleScript>& t) { PAGELUME_FIELDS(t, anim); }

protected:
    void OnTapped(engine::SceneObject&) override {
        if (anim) anim->SetTrigger("Contract");
    }
    const engine::Camera* RayCamera() const override { return engine::Camera::main(); }
};
