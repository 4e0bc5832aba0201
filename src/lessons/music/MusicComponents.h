#pragma once
// Registers the sound, music and language pages.
namespace engine {
class TypeRegistry;
}

void RegisterMusicComponents(engine::TypeRegistry& registry);
