#pragma once
// The sun's layers: taps anywhere split and combine the model in turn; while the
// animation shows the labels, they face the viewer.
#include <vector>

#include "lessons/common/Billboard.h"
#include "lessons/common/LessonTap.h"
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class ARSunLayerController final : public TapAnywhereScript {
public:
    engine::Ref<engine::Animator> anim;
    /// The labels' holder, shown by the animation, and its labels.
    ObjectRef UILabels;
    std::vector<ObjectRef> LabelList;
    /// The next tap splits (true) or combines.
    bool splitNext = true;
    engine::Camera* mainCam = nullptr;

    void Awake() override { mainCam = LessonTap::FirstCamera(); }
    void Update() override {
        TapAnywhereScript::Update();
        if (ObjectSwitch::Shown(UILabels)) Billboard::FaceViewer(LabelList, mainCam);
    }
    static void Describe(engine::TypeBuilder<ARSunLayerController>& t) { PAGELUME_FIELDS(t, anim, UILabels, LabelList); }

protected:
    void OnTap() override {
        if (anim) anim->SetTrigger(splitNext ? "Split" : "Combine");
        splitNext = !splitNext;
    }
};
