#pragma once
// Registers the phases, cycles and changes of matter.
namespace engine {
class TypeRegistry;
}

void RegisterMatterComponents(engine::TypeRegistry& registry);
