#pragma once
// Registers the experience toolkit's components with a type registry.
namespace engine {
class TypeRegistry;
}

/// Registers every toolkit component: slideshows, video, labels, model helpers, and
/// the speech and game components.
void RegisterToolkitComponents(engine::TypeRegistry& registry);
