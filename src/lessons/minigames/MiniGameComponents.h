#pragma once
// Registers the touch mini-games.
namespace engine {
class TypeRegistry;
}

void RegisterMiniGameComponents(engine::TypeRegistry& registry);
