/*
 * Takes the particles into a local vector, changes their velocities there and hands them back.
 */
#include "lessons/motion/particle_seek.h"

#include <vector>

#include "lessons/common/ParticleSpace.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"

void particle_seek::Update() {
    auto* effect = sceneObject().GetComponent<engine::ParticleSystem>();
    if (!effect || !target) return;
    std::vector<engine::Particle> particles;
    if (effect->GetParticles(particles) == 0) return;
    // Converted once to the effect's own space, so particle positions can be subtracted from it
    // directly.
    const engine::Vector3 goal = ParticleSpace::FromWorld(*effect, target->transform().position());
    for (engine::Particle& p : particles) {
        const engine::Vector3 toGoal = goal - p.position;
        // A particle already at the target has no direction to go: it keeps its velocity.
        if (glm::length(toGoal) > 0) p.velocity += glm::normalize(toGoal) * force * engine::Time::deltaTime();
    }
    // The new velocities reach the effect only through this call.
    effect->SetParticles(particles);
}
