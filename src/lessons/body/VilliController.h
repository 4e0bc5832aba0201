#pragma once
// The small intestine's villi: a tap shrinks the intestine away while the villi
// grow in its place, then the villi unfold. The page runs at 30 frames a second
// (put back when the page goes).
#include "lessons/common/EngineSettingsGuard.h"
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class VilliController final : public TapAnywhereScript {
public:
    engine::Ref<engine::Animator> villiAnim;
    ObjectRef villi;
    ObjectRef intestines;
    ObjectRef firstCanvas;

    void Start() override;
    static void Describe(engine::TypeBuilder<VilliController>& t) {
        PAGELUME_FIELDS(t, villiAnim, villi, intestines, firstCanvas);
    }

protected:
    void OnTap() override;

private:
    engine::FrameTask Transition();
    EngineSettingsGuard settings_;
    bool transitioning_ = false;
};
