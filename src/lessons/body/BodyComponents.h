#pragma once
// Registers the body and life animations.
namespace engine {
class TypeRegistry;
}

void RegisterBodyComponents(engine::TypeRegistry& registry);
