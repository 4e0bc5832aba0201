#pragma once
// Registers the animation component types.
namespace engine {

class TypeRegistry;
void RegisterAnimationComponents(TypeRegistry& registry);

}  // namespace engine
