#pragma once
// Registers the controller enablers.
namespace engine {
class TypeRegistry;
}

void RegisterEnablerComponents(engine::TypeRegistry& registry);
