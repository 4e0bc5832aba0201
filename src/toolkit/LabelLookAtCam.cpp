/*
 * Turns every listed label away from the camera found at Awake, each frame; once that camera is
 * gone the labels keep their last rotation, as no other is looked up.
 */
#include "toolkit/LabelLookAtCam.h"

#include "platform/engine/Transform.h"
#include "toolkit/FacingViewer.h"

void LabelLookAtCam::Describe(engine::TypeBuilder<LabelLookAtCam>& t) {
    t.Field("enabled", &LabelLookAtCam::enabled);
    PAGELUME_FIELDS(t, LabelList);
}

void LabelLookAtCam::Awake() { mainCam = FirstCamera(); }

void LabelLookAtCam::Update() {
    engine::Camera* camera = mainCam.alive();
    if (!camera) return;
    for (const auto& label : LabelList)
        if (label) LookAwayFrom(label->transform(), camera->transform().position());
}
