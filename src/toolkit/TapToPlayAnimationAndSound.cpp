/*
 * Plays an animation and a sound together, on a tap or once by itself. SetUp fills in unset
 * references and records the animator's starting state; OnMouseDown compares against that record,
 * so taps during the played animation are ignored. Without an animator there is nothing to compare
 * and every tap plays the sound.
 */
#include "toolkit/TapToPlayAnimationAndSound.h"

#include "core/SoundManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"

void TapToPlayAnimationAndSound::Start() { StartTask(SetUp()); }

engine::FrameTask TapToPlayAnimationAndSound::SetUp() {
    if (!anim) anim = sceneObject().GetComponent<engine::Animator>();
    if (!audioSource) audioSource = sceneObject().GetComponent<engine::AudioSource>();
    if (trigger.empty()) trigger = "play";
    // The fallbacks above come first so that taps still find their audio source; playOnStart has
    // no effect without an animator.
    if (!anim) co_return;
    defaultStateHash = anim->GetCurrentAnimatorStateInfo(0).shortNameHash;
    // The null check ends the wait if the animator is destroyed meanwhile.
    co_await engine::Until([this] { return !anim || anim->GetCurrentAnimatorStateInfo(0).normalizedTime > 0.9f; });
    if (playOnStart) OnMouseDown();
}

void TapToPlayAnimationAndSound::OnMouseDown() {
    if (engine::Animator* animator = anim.get()) {
        // During a transition the current state can still be the start state, so the hash alone
        // would let a second tap through.
        if (animator->GetCurrentAnimatorStateInfo(0).shortNameHash != defaultStateHash || animator->IsInTransition(0))
            return;
        animator->SetTrigger(trigger);
    }
    engine::AudioSource* source = audioSource.get();
    if (SoundManager* manager = SoundManager::Instance()) {
        // With a sound manager the source only supplies the clip, which may be null.
        manager->IdentifySound(soundType == SoundType::Main, std::vector{source ? source->clip : nullptr});
    } else if (source) {
        source->Play();
    }
}

void TapToPlayAnimationAndSound::Describe(engine::TypeBuilder<TapToPlayAnimationAndSound>& t) {
    PAGELUME_FIELDS(t, soundType, anim, audioSource, trigger, playOnStart);
}
