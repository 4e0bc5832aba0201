#pragma once
// Registration of the AR layer's component types.
namespace engine {
class TypeRegistry;
}

/// Registers the AR session, its handlers, the experience root, the AR screens and the glow highlight.
void RegisterArComponents(engine::TypeRegistry& registry);
