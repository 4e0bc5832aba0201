/*
 * A ring of stereo frames between a producer's thread and the mixer's, with the mutex taken by
 * each call after construction. The oldest frame sits at head_ and the write place is derived from
 * head_ and size_, so size_ alone tells an empty ring from a full one.
 */
#include "platform/engine/audio/AudioStreamBuffer.h"

#include <algorithm>

namespace engine {

AudioStreamBuffer::AudioStreamBuffer(std::size_t capacityFrames)
    : ring_(capacityFrames * 2), capacity_(capacityFrames) {}

std::size_t AudioStreamBuffer::Push(const float* stereo, std::size_t frames) {
    std::lock_guard lock(mutex_);
    std::size_t accepted = std::min(frames, capacity_ - size_);
    for (std::size_t i = 0; i < accepted; ++i) {
        // Wraps past the end: with capacity 8, head 6 and 3 frames buffered, the next frame goes
        // to slot 1.
        std::size_t slot = (head_ + size_ + i) % capacity_;
        ring_[slot * 2] = stereo[i * 2];
        ring_[slot * 2 + 1] = stereo[i * 2 + 1];
    }
    size_ += accepted;
    return accepted;
}

std::size_t AudioStreamBuffer::Read(float* out, std::size_t frames) {
    std::lock_guard lock(mutex_);
    std::size_t count = std::min(frames, size_);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t slot = (head_ + i) % capacity_;
        out[i * 2] = ring_[slot * 2];
        out[i * 2 + 1] = ring_[slot * 2 + 1];
    }
    // A capacity of 0 skips both copy loops, so only this modulo needs the guard against zero.
    head_ = capacity_ == 0 ? 0 : (head_ + count) % capacity_;
    size_ -= count;
    return count;
}

void AudioStreamBuffer::Clear() {
    std::lock_guard lock(mutex_);
    head_ = 0;
    size_ = 0;
    endMarked_ = false;
}

void AudioStreamBuffer::MarkEnded() {
    std::lock_guard lock(mutex_);
    endMarked_ = true;
}

std::size_t AudioStreamBuffer::bufferedFrames() const {
    std::lock_guard lock(mutex_);
    return size_;
}

bool AudioStreamBuffer::ended() const {
    std::lock_guard lock(mutex_);
    // A marked end counts only once the buffered frames are read, so the tail is still heard.
    return endMarked_ && size_ == 0;
}

}  // namespace engine
