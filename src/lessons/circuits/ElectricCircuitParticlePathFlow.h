#pragma once
// The current's particles flow along the circuit's path: after the frame's other
// updates (and after the effect has moved them) every living particle is put at
// the distance it has travelled since it was born, round and round the path,
// optionally spread inside a disc of pathWidth across the wire. Components run in
// their object's order: it comes after the object's ParticleSystem.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSimulation.h"

class ElectricCircuitPath_Comp;
namespace engine {
class ParticleSystem;
}

class ElectricCircuitParticlePathFlow final : public engine::Behaviour {
public:
    /// Rebuild the path every frame (for a path whose points move).
    bool isPathUpdating = false;
    /// Each particle starts at its own place along the path rather than at the start.
    bool hasRandomStartingPoints = false;
    /// The radius of the disc across the path the particles spread in; 0 keeps them on it.
    float pathWidth = 0;

    void LateUpdate() override;
    static void Describe(engine::TypeBuilder<ElectricCircuitParticlePathFlow>& t) {
        PAGELUME_FIELDS(t, isPathUpdating, hasRandomStartingPoints, pathWidth);
    }

private:
    /// The path's place of one particle.
    void Place(engine::Particle& particle, const ElectricCircuitPath_Comp& path) const;
    engine::Ref<engine::ParticleSystem> effect_;
    engine::Ref<ElectricCircuitPath_Comp> path_;
    std::vector<engine::Particle> particles_;
    bool setUp_ = false;
};
