#pragma once
// The constellations: a tap sets the trigger named like the tapped object, and a
// tap that hits nothing sets "clear". Names the animator lacks change nothing.
#include "lessons/common/LessonTap.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class ARConstellationController final : public TapAnywhereScript {
public:
    engine::Ref<engine::Animator> anim;
    engine::Camera* mainCam = nullptr;

    void Awake() override { mainCam = LessonTap::FirstCamera(); }
    static void Describe(engine::TypeBuilder<ARConstellationController>& t) { PAGELUME_FIELDS(t, anim); }

protected:
    void OnTap() override {
        const engine::SceneObject* hit = LessonTap::TouchRayHit(mainCam);
        const std::string trigger = hit ? hit->name : "clear";
        if (anim && anim->HasParameter(trigger)) anim->SetTrigger(trigger);
    }
};
