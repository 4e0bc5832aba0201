#pragma once

namespace engine {

class TypeRegistry;

// Registers the audio components (AudioSource, AudioListener) and the loader of
// sound clips in bundles and resources (WAV, OGG, FLAC).
void RegisterAudioComponents(TypeRegistry& registry);

}  // namespace engine
