/*
 * Drives one voice of the audio system's mixer, which does the playing. The voice is made on first
 * use, and the public clip field is compared with the voice's clip before playing or touching the
 * position, so a plain assignment to the field still takes effect. Once a frame the audio system
 * calls ApplySettings, which turns volume, mute, distance and direction into a left and a right
 * gain.
 */
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioStream.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/audio/AudioVoice.h"

namespace engine {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    // The mixer holds its own reference to a voice during a mix, so the voice can briefly outlive
    // this source; stopping it keeps it from sounding on.
    if (voice_)
        voice_->Stop();
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Base<Behaviour>();
    PAGELUME_FIELDS(t, clip, playOnAwake, loop, volume, mute, spatialBlend, rolloffMode, minDistance, maxDistance,
                    customRolloffCurve);
    PAGELUME_OPERATIONS(t, Play, Stop, Pause, UnPause);
}

AudioVoice& AudioSource::Voice() const {
    // Made on demand, so constructing a source needs no current world, but the first call here
    // does.
    if (!voice_)
        voice_ = World::Current().System<AudioSystem>().mixer().CreateVoice();
    return *voice_;
}

// A clip set on the field (by a document or before the first play) reaches the voice here.
void AudioSource::ApplyClip() const {
    AudioVoice& voice = Voice();
    // An unchanged clip is not set again, since that would stop and rewind the voice. An empty
    // field leaves an attached stream alone instead of detaching it.
    if (clip != voice.clip() && (clip || !voice.stream()))
        voice.SetClip(clip);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> newClip) {
    clip = std::move(newClip);
    Voice().SetClip(clip);
}

void AudioSource::Play() {
    ApplyClip();
    // Done before the start, so the first block mixed already has this source's gains and loop
    // flag, not those of an earlier frame.
    ApplySettings(World::Current().System<AudioSystem>().listener());
    Voice().Play();
}

void AudioSource::Stop() { Voice().Stop(); }

void AudioSource::Pause() { Voice().Pause(); }

void AudioSource::UnPause() { Voice().UnPause(); }

bool AudioSource::isPlaying() const {
    ApplyClip();
    return Voice().isPlaying();
}

float AudioSource::time() const {
    ApplyClip();
    return static_cast<float>(Voice().time());
}

void AudioSource::SetTime(float seconds) {
    ApplyClip();
    Voice().SetTime(seconds);
}

void AudioSource::SetStream(std::shared_ptr<AudioStream> stream) {
    // A clip left in the field would push the stream out at the next ApplyClip.
    clip.reset();
    if (stream)
        Voice().SetStream(std::move(stream));
    else
        Voice().SetClip(nullptr);
}

std::shared_ptr<AudioStream> AudioSource::stream() const { return Voice().stream(); }

float AudioSource::DistanceFactor(float distance) const {
    // The small floor keeps the divisions below away from zero, and high is never under low, as
    // std::clamp requires.
    float low = std::max(minDistance, 1e-4f);
    float high = std::max(maxDistance, low);
    switch (rolloffMode) {
    case AudioRolloffMode::Logarithmic:
        // With distances 1 and 500, a listener at 4 gets 0.25, one nearer than 1 gets 1, and one
        // at 1000 gets 0.002, as at 500.
        return low / std::clamp(distance, low, high);
    case AudioRolloffMode::Linear:
        // With distances 1 and 5, a listener at 2 gets 0.75. When both limits are equal there is
        // no slope to divide by, so the factor drops from 1 to 0 at that distance.
        return high > low ? std::clamp((high - distance) / (high - low), 0.0f, 1.0f) : (distance <= low ? 1.0f : 0.0f);
    case AudioRolloffMode::Custom:
        return std::max(0.0f, customRolloffCurve.Evaluate(distance / high));
    }
    return 1.0f;
}

void AudioSource::ApplySettings(const Transform* listener) {
    AudioVoice& voice = Voice();
    voice.SetLoop(loop);
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    float pan = 0.0f;
    if (blend > 0.0f) {
        Vector3 offset = transform().position() - (listener ? listener->position() : transform().position());
        float distance = glm::length(offset);
        // Blends between no attenuation and the full distance factor: a blend of 0.5 with a factor
        // of 0.2 gives 0.6.
        gain *= 1.0f + blend * (DistanceFactor(distance) - 1.0f);
        if (listener && distance > 1e-4f)
            pan = blend * glm::dot(offset / distance, listener->right());
    }
    // Panning lowers the far side and never raises the near one: a pan of 0.4 gives 0.6 of the
    // gain on the left and all of it on the right.
    voice.SetGains(gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan));
}

void AudioSource::OnEnable() {
    World::Current().System<AudioSystem>().Add(*this);
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
    World::Current().System<AudioSystem>().Remove(*this);
}

}  // namespace engine
