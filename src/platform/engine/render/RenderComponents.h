#pragma once
// Registers the rendering components (cameras, renderers, lights, passes,
// particle systems) with a type registry, so documents can name them.
namespace engine {

class TypeRegistry;

/// Registers every rendering and particle component type.
void RegisterRenderComponents(TypeRegistry& registry);

}  // namespace engine
