/*
 * Flips the visibility of a whole list of labels on a tap and turns that list towards the cached
 * camera in every update.
 */
#pragma once
// Radiation: each tap anywhere shows or hides all labels (hidden at start); shown
// labels face the viewer.
#include <vector>

#include "lessons/common/Billboard.h"
#include "lessons/common/LessonTap.h"
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class ARRadiationController final : public TapAnywhereScript {
public:
    std::vector<ObjectRef> LabelList;
    bool labelsShown = false;
    engine::Camera* mainCam = nullptr;

    // Hiding the labels here matches the initial false of labelsShown, so the first tap shows
    // them; if the two disagreed, the first tap would seem to do nothing.
    void Awake() override {
        mainCam = LessonTap::FirstCamera();
        ObjectSwitch::SetShown(LabelList, false);
    }
    void Update() override {
        TapAnywhereScript::Update();
        Billboard::FaceViewer(LabelList, mainCam);
    }
    static void Describe(engine::TypeBuilder<ARRadiationController>& t) { PAGELUME_FIELDS(t, LabelList); }

protected:
    void OnTap() override {
        labelsShown = !labelsShown;
        ObjectSwitch::SetShown(LabelList, labelsShown);
    }
};
