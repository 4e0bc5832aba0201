#pragma once
// Registers the screens and the menu stack with a type registry.
namespace engine {
class TypeRegistry;
}

/// Registers the menu stack, every screen and the shelf's and menus' components.
void RegisterUiTypes(engine::TypeRegistry& registry);
