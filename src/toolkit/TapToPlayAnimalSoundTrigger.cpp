/*
 * Handles a tap on one animal of a group. The tap first broadcasts a reset through the parent's
 * objects, then marks this animal as clicked, plays its clip, sends its text upwards and restarts
 * its particles. The isClicked flag links the two halves: the next tap in the group finds the
 * marked animal by it and stops its particles.
 */
#include "toolkit/TapToPlayAnimalSoundTrigger.h"

#include "platform/engine/Messages.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "toolkit/MainChannel.h"

using engine::SendMessageOptions;

void TapToPlayAnimalSoundTrigger::OnMouseDown() {
    // An animal without a parent forms a group of its own and broadcasts to itself.
    engine::Transform* parent = transform().parent();
    engine::BroadcastMessage(parent ? parent->sceneObject() : sceneObject(), "ChangeClickedState", {},
                             SendMessageOptions::DontRequireReceiver);
    // Set only after the broadcast, which covers this animal too and would otherwise clear the
    // flag again.
    isClicked = true;
    PlayOnMainChannel(audioClip);
    engine::SendMessageUpwards(sceneObject(), "ChangeAnimalSoundText", animalSound, SendMessageOptions::DontRequireReceiver);
    if (engine::ParticleSystem* burst = particle.get()) {
        // Particles may be running on an animal that was not marked as clicked, which the
        // broadcast leaves alone.
        if (burst->isPlaying()) StopParticle();
        burst->Play();
    }
}

void TapToPlayAnimalSoundTrigger::ChangeClickedState() {
    if (!isClicked) return;
    StopParticle();
    isClicked = false;
}

void TapToPlayAnimalSoundTrigger::StopParticle() {
    if (engine::ParticleSystem* burst = particle.get()) {
        burst->Stop(false);
        burst->Clear(false);
    }
}

void TapToPlayAnimalSoundTrigger::Describe(engine::TypeBuilder<TapToPlayAnimalSoundTrigger>& t) {
    PAGELUME_FIELDS(t, audioClip, particle, animalSound);
    PAGELUME_OPERATIONS(t, ChangeClickedState);
}
