#pragma once

namespace engine {

class TypeRegistry;

// Registers the audio components (AudioSource, AudioListener).
void RegisterAudioComponents(TypeRegistry& registry);

}  // namespace engine
