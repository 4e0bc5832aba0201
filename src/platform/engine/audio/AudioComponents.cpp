/*
 * Binds the two audio component types to the names under which the type registry holds them.
 */
#include "platform/engine/audio/AudioComponents.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioComponents(TypeRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
}

}  // namespace engine
