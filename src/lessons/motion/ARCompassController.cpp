#include "lessons/motion/ARCompassController.h"

#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"

void ARCompassController::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!pin || !camera) return;
    // Level means level with the page the pin stands on (its parent's horizontal
    // plane), which need not be level with the world in a tracked scene.
    engine::Transform& needle = pin->transform();
    const engine::Vector3 seen = transform().position() - camera->transform().position();
    engine::Vector3 direction = needle.parent() ? needle.parent()->InverseTransformDirection(seen) : seen;
    direction.y = 0;
    // Straight above the compass no level direction exists: the pin stays as it was.
    if (glm::length(direction) < 1e-6f) return;
    needle.SetLocalRotation(engine::LookRotation(glm::normalize(direction)));
}
