#pragma once
// Registers the toolkit's speech and game components: narration and sound
// triggers, lip-synced conversations, trivia, sorting and matching games.
namespace engine {
class TypeRegistry;
}

void RegisterToolkitSpeechAndGames(engine::TypeRegistry& registry);
