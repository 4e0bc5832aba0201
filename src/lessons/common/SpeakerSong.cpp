/*
 * Picks one speaker at start and remembers it, so that each later song can trigger that speaker's
 * animator. With an empty list no speaker is kept, and songs still play without animation.
 */
#include "lessons/common/SpeakerSong.h"

#include "platform/engine/Random.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioSource.h"

void SpeakerSong::Start() {
    if (speakerList.empty()) return;
    // The upper bound must be exclusive for the lookup below: three speakers give 0, 1 or 2.
    const auto chosen = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(speakerList.size())));
    ObjectSwitch::ShowOnly(speakerList, chosen);
    speaker_ = speakerList[chosen];
}

void SpeakerSong::PlaySong(const std::shared_ptr<engine::AudioClip>& clip) {
    auto* source = sceneObject().GetComponent<engine::AudioSource>();
    if (!source) return;
    // Stops before the clip is checked, so a null clip still silences the running song.
    source->Stop();
    if (!clip) return;
    source->SetClip(clip);
    source->Play();
    if (speaker_)
        if (auto* animator = speaker_->GetComponent<engine::Animator>()) animator->SetTrigger("play");
}

std::shared_ptr<engine::AudioClip> SpeakerSong::CurrentSong() const {
    const auto* source = sceneObject().GetComponent<engine::AudioSource>();
    return source ? source->clip : nullptr;
}
