/*
 * Finds the camera at run time and gives it to the canvas, if one is set.
 */
#include "lessons/music/ARMusicScaleController.h"

#include "lessons/common/LessonTap.h"
#include "platform/engine/render/Camera.h"

void ARMusicScaleController::Awake() {
    if (!staffCanvas) return;
    staffCanvas->renderMode = engine::RenderMode::WorldSpace;
    staffCanvas->worldCamera = LessonTap::FirstCamera();
}
