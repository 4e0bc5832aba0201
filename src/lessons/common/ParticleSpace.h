#pragma once
// Where a particle effect's particles live: in the effect's own space (local
// simulation) or in the world. Converts points between that space and the world.
#include "platform/engine/Math.h"

namespace engine {
class ParticleSystem;
}

struct ParticleSpace {
    /// A particle position of the effect as a world point.
    static engine::Vector3 ToWorld(const engine::ParticleSystem& effect, engine::Vector3 particlePosition);
    /// A world point in the effect's particle space.
    static engine::Vector3 FromWorld(const engine::ParticleSystem& effect, engine::Vector3 worldPoint);
};
