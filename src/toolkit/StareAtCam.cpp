/*
 * Aims the object at cam on enabling and on every update, doing nothing while cam is not alive.
 * Start replaces whatever cam held.
 */
#include "toolkit/StareAtCam.h"

#include "toolkit/FacingViewer.h"

void StareAtCam::Describe(engine::TypeBuilder<StareAtCam>& t) {
    t.Field("enabled", &StareAtCam::enabled);
    PAGELUME_FIELDS(t, cam);
}

void StareAtCam::Start() { cam = MainOrFirstCamera(); }
void StareAtCam::OnEnable() { Face(); }
void StareAtCam::Update() { Face(); }

void StareAtCam::Face() {
    if (engine::Camera* camera = cam.alive()) LookAtCameraFlipped(transform(), *camera);
}
