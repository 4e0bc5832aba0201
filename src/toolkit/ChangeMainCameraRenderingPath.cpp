/*
 * Enabling saves the main camera's rendering path before overwriting it and turns multisampling
 * off; destruction puts the saved path back and turns multisampling on. Either step does nothing
 * when there is no main camera.
 */
#include "toolkit/ChangeMainCameraRenderingPath.h"

#include "platform/engine/render/Camera.h"

void ChangeMainCameraRenderingPath::Describe(engine::TypeBuilder<ChangeMainCameraRenderingPath>& t) {
    t.Field("enabled", &ChangeMainCameraRenderingPath::enabled);
    PAGELUME_FIELDS(t, renderingPath);
}

void ChangeMainCameraRenderingPath::OnEnable() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    origRenPath = camera->renderingPath;
    camera->allowMSAA = false;
    camera->renderingPath = renderingPath;
}

void ChangeMainCameraRenderingPath::OnDestroy() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    camera->renderingPath = origRenPath;
    camera->allowMSAA = true;
}
