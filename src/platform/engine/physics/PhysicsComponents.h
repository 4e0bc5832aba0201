#pragma once
// Registers the physics component types.
namespace engine {

class TypeRegistry;
/// Registers the physics component types and connects particles to physics.
void RegisterPhysicsComponents(TypeRegistry& registry);
/// Particles take the physics world's gravity and use colliders as trigger volumes.
void ConnectParticlesToPhysics();

}  // namespace engine
