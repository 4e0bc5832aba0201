/*
 * Plays a narration shortly after the start and runs particle effects alongside it. Start silences
 * the effects and launches Narrate, which waits, starts sound and particles together, then watches
 * the main channel until the narration is over.
 */
#include "toolkit/ARAudioAutoPlayer.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "toolkit/MainChannel.h"

void ARAudioAutoPlayer::Start() {
    // Effects already running are stopped and their particles removed, so none show during the
    // two-second wait.
    StopParticles(true);
    StartTask(Narrate());
}

void ARAudioAutoPlayer::StopParticles(bool clear) {
    for (const auto& particles : particleList) {
        if (!particles) continue;
        particles->Stop();
        if (clear) particles->Clear();
    }
}

engine::FrameTask ARAudioAutoPlayer::Narrate() {
    co_await engine::Seconds(2);
    if (soundClip) PlayOnMainChannel(soundClip->name);
    for (const auto& particles : particleList)
        if (particles) particles->Play();
    // A clip by name starts one frame later; the effects then last while it plays
    // (at most its length: a narration stopped early ends them too).
    co_await engine::NextFrame();
    // Without a clip the end is now, so the wait finishes at once and the effects stop again.
    const double end = engine::Time::time() + (soundClip ? soundClip->length() : 0);
    const auto narrating = [this, end] {
        // The clip is compared by name because it was requested by name; the channel may hold a
        // different object.
        const engine::AudioSource* main = MainChannel();
        return engine::Time::time() < end && main && soundClip && main->clip && main->clip->name == soundClip->name &&
               main->isPlaying();
    };
    co_await engine::While(narrating);
    // Particles already in the air are left to live out their time.
    StopParticles(false);
}

void ARAudioAutoPlayer::Describe(engine::TypeBuilder<ARAudioAutoPlayer>& t) { PAGELUME_FIELDS(t, particleList, soundClip); }
