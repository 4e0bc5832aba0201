#pragma once
// Registers the board game's lesson scripts.
namespace engine {
class TypeRegistry;
}

void RegisterBoardGameComponents(engine::TypeRegistry& registry);
