#pragma once

#include <memory>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/audio/AudioRolloffMode.h"

namespace engine {

class AudioClip;
class AudioStream;
class AudioVoice;
template <class T>
class TypeBuilder;

// A sound channel on a scene object: plays its clip, or a stream fed by
// another producer (a video's audio track, lip-sync speech), through the
// audio system's mixer. Positions advance with the device, or with the engine
// clock when there is none, so playing flags and times behave the same.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    // Editor-set fields.
    /// The clip played; change it at run time through SetClip.
    std::shared_ptr<AudioClip> clip;
    /// Plays the clip each time the source is enabled, first time included.
    bool playOnAwake = true;
    bool loop = false;
    /// 0 to 1.
    float volume = 1.0f;
    bool mute = false;
    /// 0: heard the same everywhere; 1: attenuated and panned by its place.
    float spatialBlend = 0.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    /// Volume factor over distance / maxDistance, used with AudioRolloffMode::Custom.
    AnimationCurve customRolloffCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

    /// Sets the clip; stops what plays, a stream included (null leaves it silent).
    void SetClip(std::shared_ptr<AudioClip> newClip);
    /// Plays from the beginning, also when already playing or paused.
    void Play();
    /// Stops and goes back to the beginning.
    void Stop();
    /// Holds the position; UnPause goes on from it.
    void Pause();
    void UnPause();
    /// True while it plays (not when stopped, paused or past the end).
    bool isPlaying() const;
    /// Playback position in seconds.
    float time() const;
    /// Moves the position (clamped to the clip); a stream ignores it.
    void SetTime(float seconds);

    /// Plays a stream from another producer in place of a clip (the clip is
    /// cleared); the stream starts with Play. Null detaches it.
    void SetStream(std::shared_ptr<AudioStream> stream);
    /// The stream being played, or null.
    std::shared_ptr<AudioStream> stream() const;

    /// The volume factor its distance gives (1 at any distance for 2D sounds).
    float DistanceFactor(float distance) const;
    /// Hands volume, mute, loop and panning from the listener's transform
    /// (none: heard as if at the listener) to the mixer. Called every frame.
    void ApplySettings(const Transform* listener);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<AudioSource>& t);

private:
    AudioVoice& Voice() const;
    void ApplyClip() const;

    mutable std::shared_ptr<AudioVoice> voice_;
};

}  // namespace engine
