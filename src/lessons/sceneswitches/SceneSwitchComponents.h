#pragma once
// Registers the scene-switch, matching and stepping scripts.
namespace engine {
class TypeRegistry;
}

void RegisterSceneSwitchComponents(engine::TypeRegistry& registry);
