/*
 * Gathers a tapped object's animator and audio source so that a page can play both without
 * checking for either.
 */
#include "lessons/common/Instrument.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioSource.h"

Instrument Instrument::Of(engine::SceneObject& object) {
    // These are plain pointers that keep nothing alive, so use them only while the object exists.
    return {&object, object.GetComponent<engine::Animator>(), object.GetComponent<engine::AudioSource>()};
}

void Instrument::TriggerPlay() const {
    if (animator) animator->SetTrigger("Play");
}

void Instrument::PlaySound() const {
    if (source) source->Play();
}

void Instrument::StopAll(const std::vector<engine::Ref<engine::AudioSource>>& sources) {
    for (const auto& source : sources)
        if (source) source->Stop();
}
