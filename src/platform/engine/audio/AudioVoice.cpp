/*
 * Holds the playback state of one clip or stream, shared between the threads that control it and
 * the one that mixes. The calls from outside lock mutex_, while RenderClip, RenderStream and
 * Rewind rely on the caller's lock. A clip's position is a whole frame plus a remainder counted in
 * units of 1 / outputRate_, so it advances in integers without drift. Rendering adds to the output
 * buffer, which the mixer clears beforehand.
 */
#include "platform/engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioStream.h"

namespace engine {

AudioVoice::AudioVoice(int outputRate) : outputRate_(outputRate) {}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    clip_ = std::move(clip);
    stream_.reset();
    state_ = State::Stopped;
    Rewind();
}

std::shared_ptr<const AudioClip> AudioVoice::clip() const {
    std::lock_guard lock(mutex_);
    return clip_;
}

void AudioVoice::SetStream(std::shared_ptr<AudioStream> stream) {
    std::lock_guard lock(mutex_);
    stream_ = std::move(stream);
    clip_.reset();
    state_ = State::Stopped;
    Rewind();
}

std::shared_ptr<AudioStream> AudioVoice::stream() const {
    std::lock_guard lock(mutex_);
    return stream_;
}

void AudioVoice::Play() {
    std::lock_guard lock(mutex_);
    Rewind();
    // With neither clip nor stream the voice stays stopped, so isPlaying() does not report a sound
    // that cannot be heard.
    state_ = clip_ || stream_ ? State::Playing : State::Stopped;
}

void AudioVoice::Stop() {
    std::lock_guard lock(mutex_);
    state_ = State::Stopped;
    Rewind();
}

void AudioVoice::Pause() {
    std::lock_guard lock(mutex_);
    // Only a playing voice can become paused, so UnPause cannot start one that was stopped.
    if (state_ == State::Playing)
        state_ = State::Paused;
}

void AudioVoice::UnPause() {
    std::lock_guard lock(mutex_);
    if (state_ == State::Paused)
        state_ = State::Playing;
}

bool AudioVoice::isPlaying() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Playing;
}

bool AudioVoice::isPaused() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Paused;
}

double AudioVoice::time() const {
    std::lock_guard lock(mutex_);
    // Counts frames the stream delivered, at the output rate: 24000 at 48000 Hz are 0.5 seconds.
    // Gaps where it had nothing ready add no time.
    if (stream_)
        return static_cast<double>(streamFrames_) / outputRate_;
    if (!clip_)
        return 0.0;
    double frames = static_cast<double>(frame_) + static_cast<double>(fraction_) / outputRate_;
    return frames / clip_->frequency();
}

void AudioVoice::SetTime(double seconds) {
    std::lock_guard lock(mutex_);
    if (!clip_)
        return;
    // NaN and both infinities go to the start; a finite time past either end goes to that end.
    double clamped = std::isfinite(seconds) ? std::clamp(seconds, 0.0, static_cast<double>(clip_->length())) : 0.0;
    double frames = clamped * clip_->frequency();
    frame_ = static_cast<std::size_t>(std::floor(frames));
    // Rounding can reach a whole frame, which the remainder must stay below: at 48000 Hz, 0.99999
    // of a frame rounds to 48000 and is held at 47999.
    fraction_ = std::min<std::int64_t>(std::llround((frames - std::floor(frames)) * outputRate_), outputRate_ - 1);
}

void AudioVoice::SetLoop(bool loop) {
    std::lock_guard lock(mutex_);
    loop_ = loop;
}

bool AudioVoice::loop() const {
    std::lock_guard lock(mutex_);
    return loop_;
}

void AudioVoice::SetGains(float left, float right) {
    std::lock_guard lock(mutex_);
    gainLeft_ = left;
    gainRight_ = right;
}

void AudioVoice::RenderInto(float* out, std::size_t frames) {
    std::lock_guard lock(mutex_);
    if (state_ != State::Playing)
        return;
    if (stream_)
        RenderStream(out, frames);
    else if (clip_)
        RenderClip(out, frames);
}

// Linear interpolation between neighbouring clip frames, stepping by
// clip rate / output rate per output frame.
void AudioVoice::RenderClip(float* out, std::size_t frames) {
    const std::vector<float>& data = clip_->data();
    const std::size_t count = clip_->sampleCount();
    const auto channels = static_cast<std::size_t>(clip_->channels());
    // A mono clip feeds its one channel to both sides. Of a clip with more than two channels, the
    // first two are heard.
    const std::size_t right = channels > 1 ? 1 : 0;
    const std::int64_t step = clip_->frequency();
    const float scale = 1.0f / static_cast<float>(outputRate_);
    for (std::size_t i = 0; i < frames && count > 0; ++i) {
        if (frame_ >= count) {
            if (!loop_)
                break;
            // A modulo, because a large step can pass the end of a very short clip more than once:
            // frame 7 of a 3-frame clip becomes 1.
            frame_ %= count;
        }
        // The last frame blends into the first when looping, which avoids a jump at the seam;
        // otherwise it blends with itself, so nothing past the data is read.
        std::size_t next = frame_ + 1 < count ? frame_ + 1 : (loop_ ? 0 : frame_);
        float t = static_cast<float>(fraction_) * scale;
        const float* a = &data[frame_ * channels];
        const float* b = &data[next * channels];
        out[i * 2] += (a[0] + (b[0] - a[0]) * t) * gainLeft_;
        out[i * 2 + 1] += (a[right] + (b[right] - a[right]) * t) * gainRight_;
        fraction_ += step;
        // Whole frames move from the remainder into frame_. A 96000 Hz clip at 48000 Hz output
        // advances 2 frames each time, while a 24000 Hz clip advances one frame every second time.
        if (fraction_ >= outputRate_) {
            frame_ += static_cast<std::size_t>(fraction_ / outputRate_);
            fraction_ %= outputRate_;
        }
    }
    // The end is reached once the last frame has been played, not one call later.
    if (count == 0 || (frame_ >= count && !loop_)) {
        // A looping voice comes here only with an empty clip, which would otherwise count as
        // playing forever.
        state_ = State::Stopped;
        Rewind();
    }
}

void AudioVoice::RenderStream(float* out, std::size_t frames) {
    scratch_.resize(frames * 2);
    std::size_t read = stream_->Read(scratch_.data(), frames);
    for (std::size_t i = 0; i < read; ++i) {
        out[i * 2] += scratch_[i * 2] * gainLeft_;
        out[i * 2 + 1] += scratch_[i * 2 + 1] * gainRight_;
    }
    streamFrames_ += read;
    // A short read alone means the producer is late: the rest of the block gets nothing from this
    // voice and it plays on. It stops only when the stream has also ended.
    if (read < frames && stream_->ended()) {
        state_ = State::Stopped;
        Rewind();
    }
}

void AudioVoice::Rewind() {
    frame_ = 0;
    fraction_ = 0;
    streamFrames_ = 0;
}

}  // namespace engine
