/*
 * Awake adds a GlowComposite and a GlowController to the main camera's object and sets
 * anti-aliasing to 2; OnDestroy removes both and sets it to 0.
 */
#include "ar/AddGlowModuleToARCam.h"

#include "ar/GlowComposite.h"
#include "ar/GlowController.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/QualitySettings.h"

void AddGlowModuleToARCam::Describe(engine::TypeBuilder<AddGlowModuleToARCam>& t) {
    t.Field("enabled", &AddGlowModuleToARCam::enabled);
    PAGELUME_FIELDS(t, intensity);
}

void AddGlowModuleToARCam::Awake() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::QualitySettings::SetAntiAliasing(2);
    cameraGameObject = &camera->sceneObject();
    cameraGameObject->AddComponent<GlowComposite>()->Intensity = intensity;
    cameraGameObject->AddComponent<GlowController>();
}

void AddGlowModuleToARCam::OnDestroy() {
    // If Awake found no main camera, cameraGameObject was left unset and nothing was added, so
    // there is nothing to undo here.
    if (!engine::Camera::main() || !cameraGameObject) return;
    engine::QualitySettings::SetAntiAliasing(0);
    if (auto* composite = cameraGameObject->GetComponent<GlowComposite>()) engine::Destroy(composite);
    if (auto* controller = cameraGameObject->GetComponent<GlowController>()) engine::Destroy(controller);
}
