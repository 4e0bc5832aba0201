#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/engine/audio/AudioStream.h"

namespace engine {

// A bounded first-in first-out stream of stereo frames: one thread pushes what
// it produces, the mixer reads. Pushing never blocks; what does not fit is
// refused, so a producer is never held up by a source that stopped reading.
class AudioStreamBuffer : public AudioStream {
public:
    // A buffer that holds at most `capacityFrames` stereo frames.
    explicit AudioStreamBuffer(std::size_t capacityFrames);

    // Appends up to `frames` stereo frames; returns how many fitted.
    std::size_t Push(const float* stereo, std::size_t frames);

    // Drops everything buffered and forgets an earlier end (after a seek).
    void Clear();

    // Tells the reader that nothing follows what is buffered.
    void MarkEnded();

    // Frames buffered and not yet read.
    std::size_t bufferedFrames() const;

    std::size_t Read(float* out, std::size_t frames) override;
    bool ended() const override;

private:
    mutable std::mutex mutex_;
    std::vector<float> ring_;
    std::size_t capacity_;
    std::size_t head_ = 0;  // frame index of the oldest buffered frame
    std::size_t size_ = 0;  // frames buffered
    bool endMarked_ = false;
};

}  // namespace engine
