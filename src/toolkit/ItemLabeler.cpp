/*
 * Turns the label to the main camera each frame and can resize it with distance, working from the
 * scale stored at Start so that the factor never builds up.
 */
#include "toolkit/ItemLabeler.h"

#include <glm/geometric.hpp>

#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"
#include "toolkit/FacingViewer.h"

void ItemLabeler::Describe(engine::TypeBuilder<ItemLabeler>& t) {
    t.Field("enabled", &ItemLabeler::enabled);
    PAGELUME_FIELDS(t, labelName, labelDesc, labelSound, toggleOnValidate, scaleByCamDistance);
}

void ItemLabeler::Start() { initScale = transform().localScale(); }

void ItemLabeler::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    LookAtCameraFlipped(transform(), *camera);
    // At distance 4 the factor is 4 x 0.75 = 3, so the label has three times its starting scale.
    if (scaleByCamDistance)
        transform().SetLocalScale(initScale *
                                  (glm::distance(camera->transform().position(), transform().position()) * 0.75f));
}
