#pragma once
// Registers the gas and liquid pressure lesson scripts and the molecules' settings asset.
namespace engine {
class TypeRegistry;
}

void RegisterPressureComponents(engine::TypeRegistry& registry);
