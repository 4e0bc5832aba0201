#pragma once
// Registers the physics component types.
namespace engine {

class TypeRegistry;
void RegisterPhysicsComponents(TypeRegistry& registry);

}  // namespace engine
