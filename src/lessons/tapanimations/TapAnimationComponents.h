#pragma once
// Registers the tap-anywhere animations.
namespace engine {
class TypeRegistry;
}

void RegisterTapAnimationComponents(engine::TypeRegistry& registry);
