/*
 * Polls for a tap once per frame and calls the script's handler only when there is one.
 */
#include "lessons/common/TapScripts.h"

#include "lessons/common/LessonTap.h"

void TapAnywhereScript::Update() {
    if (LessonTap::TapAnywhere()) OnTap();
}

void PointerTapScript::Update() {
    if (engine::SceneObject* hit = LessonTap::PointerRayHit(RayCamera())) OnTapped(*hit);
}

// A subclass that overrides Awake must call this one, or mainCam stays unset for the default
// RayCamera.
void TouchRayScript::Awake() { mainCam = LessonTap::FirstCamera(); }

void TouchRayScript::Update() {
    if (engine::SceneObject* hit = LessonTap::TouchRayHit(RayCamera())) OnTapped(*hit);
}
