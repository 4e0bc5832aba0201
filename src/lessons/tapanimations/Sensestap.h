#pragma once
// The five senses: tapping a sense organ sets the character's trigger of the same
// name, only while the character stands "idle".
#include "lessons/common/AnimationWait.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class Sensestap final : public TouchRayScript {
public:
    engine::Ref<engine::Animator> anim;

    static void Describe(engine::TypeBuilder<Sensestap>& t) { PAGELUME_FIELDS(t, anim); }

protected:
    void OnTapped(engine::SceneObject& hit) override {
        if (InState(anim.get(), "idle")) anim->SetTrigger(hit.name);
    }
};
