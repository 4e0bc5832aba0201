/*
 * Each frame aims the label at the main camera, then takes 180 degrees off its world yaw, so 200
 * becomes 20. Without a main camera it keeps its last orientation.
 */
#include "toolkit/PartLabelerScript.h"

#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"

void PartLabelerScript::Describe(engine::TypeBuilder<PartLabelerScript>& t) {
    t.Field("enabled", &PartLabelerScript::enabled);
    PAGELUME_FIELDS(t, labelName, labelDesc);
}

void PartLabelerScript::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    transform().LookAt(camera->transform().position());
    transform().SetEulerAngles(transform().eulerAngles() - engine::Vector3(0, 180, 0));
}
