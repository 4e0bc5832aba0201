#pragma once
// Registers the screens and the menu stack with a type registry.
namespace engine {
class TypeRegistry;
}

/// Registers Menu, MenuManager, BackgroundPanel and MessageBoxPanel.
void RegisterUiTypes(engine::TypeRegistry& registry);
