/*
 * Overrides where the particle effect has put its particles: each frame they are copied out,
 * placed along the path from their age and speed, and written back. The first LateUpdate finds
 * both components and builds the path; without either of them nothing is moved.
 */
#include "lessons/circuits/ElectricCircuitParticlePathFlow.h"

#include <glm/geometric.hpp>

#include "lessons/circuits/ElectricCircuitPath_Comp.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/paths/PathTraveller.h"

void ElectricCircuitParticlePathFlow::LateUpdate() {
    if (!setUp_) {
        effect_ = sceneObject().GetComponent<engine::ParticleSystem>();
        path_ = sceneObject().GetComponent<ElectricCircuitPath_Comp>();
        if (effect_) particles_.reserve(static_cast<std::size_t>(effect_->settings.maxParticles));
        if (path_) path_->RebuildPath();
        setUp_ = true;
    } else if (isPathUpdating && path_) {
        path_->RebuildPath();
    }
    if (!effect_ || !path_) return;
    // particles_ is kept between frames as the working buffer, and only its first count entries
    // are placed and written back.
    const int count = effect_->GetParticles(particles_);
    for (int i = 0; i < count; ++i) Place(particles_[static_cast<std::size_t>(i)], *path_);
    effect_->SetParticles(particles_, count);
}

void ElectricCircuitParticlePathFlow::Place(engine::Particle& particle, const ElectricCircuitPath_Comp& path) const {
    const paths::Path& line = path.path();
    // Age times speed: born with 5 seconds, 3 left, at speed 0.5, a particle is 1 unit along.
    float distance = (particle.startLifetime - particle.remainingLifetime) * glm::length(particle.velocity);
    // The offset comes from the particle's seed, not a fresh random number, so it holds while the
    // seed does: seed 250 gives 0.5, half the path's length.
    if (hasRandomStartingPoints)
        distance += static_cast<float>(particle.randomSeed % 100) / 100.0f * line.TotalLength(path.isSmooth);
    paths::PathTraveller traveller;
    if (pathWidth > 0) {
        traveller.angleDegrees = static_cast<float>(particle.randomSeed % 360);
        traveller.radius = static_cast<float>(particle.randomSeed % 150) / 150.0f * pathWidth;
    }
    const glm::vec3 place = traveller.PlaceAt(line, distance, path.isSmooth);
    // The path is in the object's local space, so a world-space effect needs the point
    // transformed.
    const bool inWorld = effect_->settings.simulationSpace == engine::ParticleSimulationSpace::World;
    particle.position = inWorld ? transform().TransformPoint(place) : place;
}
