#include "lessons/motion/ARCompassController.h"

#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"

void ARCompassController::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!pin || !camera) return;
    engine::Vector3 direction = transform().position() - camera->transform().position();
    direction.y = 0;
    // Straight above the compass no horizontal direction exists: the pin stays as it was.
    if (glm::length(direction) < 1e-6f) return;
    pin->transform().SetLocalRotation(engine::LookRotation(glm::normalize(direction)));
}
