/*
 * Builds the cyclone once, in Awake, from copies of one template that differ only in the direction
 * of their emission shape.
 */
#include "lessons/motion/CycloneArmSpawner.h"

#include "platform/engine/Template.h"
#include "platform/engine/particles/ParticleSystem.h"

void CycloneArmSpawner::Awake() {
    if (!armTemplate) return;
    for (int i = 0; i < noOfArms; ++i) {
        engine::SceneObject* arm = engine::Instantiate(*armTemplate, &transform());
        auto* particles = arm ? arm->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
        // With four arms the angles are 0, 90, 180 and 270 degrees, so the arms share the full
        // turn evenly.
        if (particles)
            particles->settings.shape.rotation = engine::Vector3(-90, static_cast<float>(i) * 360.0f / static_cast<float>(noOfArms), 0);
    }
}
