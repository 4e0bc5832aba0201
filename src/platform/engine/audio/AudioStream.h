#pragma once

#include <cstddef>

namespace engine {

// A producer of sound that a source plays instead of a clip (a video's audio
// track, a speech synthesiser). It delivers interleaved stereo float frames at
// the mixer's output rate. Read is called on the mixer's thread.
class AudioStream {
public:
    virtual ~AudioStream() = default;

    // Writes up to `frames` stereo frames to `out` and returns how many it
    // wrote; fewer means nothing more is ready yet (the rest is silence).
    virtual std::size_t Read(float* out, std::size_t frames) = 0;

    // True once the producer has delivered everything it ever will and all
    // of it was read: the source playing it then stops.
    virtual bool ended() const = 0;
};

}  // namespace engine
