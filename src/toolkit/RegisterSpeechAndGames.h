#pragma once
// Registers the toolkit's speech and game components: narration and sound
// triggers, lip-synced conversations, trivia, sorting and matching games.
// The engine's, the text labels' and the lip-sync package's types come first.
namespace engine {
class TypeRegistry;
}

void RegisterToolkitSpeechAndGames(engine::TypeRegistry& registry);
