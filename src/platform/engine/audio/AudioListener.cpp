/*
 * Keeps the audio system's list of listeners in step with this component: enabling adds it and
 * disabling takes it out again.
 */
#include "platform/engine/audio/AudioListener.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::Describe(TypeBuilder<AudioListener>& t) { t.Base<Behaviour>(); }

void AudioListener::OnEnable() { World::Current().System<AudioSystem>().Add(*this); }

void AudioListener::OnDisable() { World::Current().System<AudioSystem>().Remove(*this); }

}  // namespace engine
