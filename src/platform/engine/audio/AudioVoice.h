#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class AudioClip;
class AudioStream;

// The playback of one source: what it plays (a clip or a stream), where it is
// and how loud each side is. The main thread steers it; the mixer renders it
// on the device's thread; every member function is safe from either.
// A clip's position is kept as a whole frame plus a fraction counted in
// output frames, so positions advance exactly and the same on every run.
class AudioVoice {
public:
    // A stopped voice with nothing to play, rendered at `outputRate` Hz.
    explicit AudioVoice(int outputRate);

    // Plays `clip` from now on (null for none); stops the voice and drops a stream.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    // The clip set, or null (also while a stream is set).
    std::shared_ptr<const AudioClip> clip() const;

    // Plays `stream` from now on in place of a clip; stops the voice.
    void SetStream(std::shared_ptr<AudioStream> stream);
    // The stream set, or null.
    std::shared_ptr<AudioStream> stream() const;

    // Starts from the beginning (also when paused or playing); nothing without a clip or stream.
    void Play();
    // Stops and goes back to the beginning.
    void Stop();
    // Holds the position while playing; UnPause goes on from there.
    void Pause();
    // Goes on after Pause; nothing otherwise.
    void UnPause();

    // Whether it plays now (false when stopped, paused or at the end).
    bool isPlaying() const;
    // Whether it is paused.
    bool isPaused() const;

    // Playback position in seconds.
    double time() const;
    // Moves a clip's position to `seconds`, clamped to the clip; streams ignore it.
    void SetTime(double seconds);

    // Whether a clip starts over at its end instead of stopping.
    void SetLoop(bool loop);
    bool loop() const;

    // Gain of the left and right output channel (volume, mute and panning folded in).
    void SetGains(float left, float right);

    // Adds `frames` stereo frames of this voice to `out`, advancing it;
    // a voice that is not playing adds nothing.
    void RenderInto(float* out, std::size_t frames);

private:
    enum class State { Stopped, Playing, Paused };

    void RenderClip(float* out, std::size_t frames);
    void RenderStream(float* out, std::size_t frames);
    void Rewind();

    mutable std::mutex mutex_;
    const int outputRate_;
    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<AudioStream> stream_;
    State state_ = State::Stopped;
    bool loop_ = false;
    float gainLeft_ = 1.0f;
    float gainRight_ = 1.0f;
    std::size_t frame_ = 0;          // clip frame now playing
    std::int64_t fraction_ = 0;      // progress past frame_, in 1/outputRate_ of a clip frame
    std::uint64_t streamFrames_ = 0; // output frames read from the stream since Play
    std::vector<float> scratch_;
};

}  // namespace engine
