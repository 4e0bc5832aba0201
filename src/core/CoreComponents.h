#pragma once
// Registration of the app core's component types.
namespace engine {
class TypeRegistry;
}

/// Registers GameManager, MasterController, SoundManager, StartupSequence and the AR session's base type.
void RegisterCoreComponents(engine::TypeRegistry& registry);
