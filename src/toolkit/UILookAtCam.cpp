/*
 * Looks up a camera once in Awake and turns the panel each frame; if either is gone, the panel
 * keeps its last rotation.
 */
#include "toolkit/UILookAtCam.h"

#include "platform/engine/Transform.h"
#include "toolkit/FacingViewer.h"

void UILookAtCam::Describe(engine::TypeBuilder<UILookAtCam>& t) {
    t.Field("enabled", &UILookAtCam::enabled);
    PAGELUME_FIELDS(t, UIPanel);
}

void UILookAtCam::Awake() { mainCam = FirstCamera(); }

void UILookAtCam::Update() {
    if (engine::Camera* camera = mainCam.alive(); camera && UIPanel)
        LookAwayFrom(UIPanel->transform(), camera->transform().position());
}
