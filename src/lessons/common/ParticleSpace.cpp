/*
 * Converts points through the effect's transform only when it simulates locally; in any other
 * simulation space, points pass through unchanged as world points. Both directions share that
 * test, so they stay inverse to each other.
 */
#include "lessons/common/ParticleSpace.h"

#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"

namespace {
bool Local(const engine::ParticleSystem& effect) {
    return effect.settings.simulationSpace == engine::ParticleSimulationSpace::Local;
}
}  // namespace

engine::Vector3 ParticleSpace::ToWorld(const engine::ParticleSystem& effect, engine::Vector3 particlePosition) {
    return Local(effect) ? effect.transform().TransformPoint(particlePosition) : particlePosition;
}

engine::Vector3 ParticleSpace::FromWorld(const engine::ParticleSystem& effect, engine::Vector3 worldPoint) {
    return Local(effect) ? effect.transform().InverseTransformPoint(worldPoint) : worldPoint;
}
