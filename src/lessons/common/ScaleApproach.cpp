/*
 * Eases the scale by a share of what remains: from 1 to 2 with share 0.1 it reads 1.1, then 1.19,
 * so landing exactly on the target depends on the within test.
 */
#include "lessons/common/ScaleApproach.h"

#include "platform/engine/Transform.h"

void ScaleApproach::Step(engine::Transform& transform) {
    if (!moving) return;
    const engine::Vector3 next = glm::mix(transform.localScale(), target, share);
    const bool arrived = glm::length(next - target) < within;
    transform.SetLocalScale(arrived ? target : next);
    moving = !arrived;
}
