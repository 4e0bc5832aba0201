#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class AudioVoice;

// Mixes every playing voice into interleaved stereo float frames at one output
// rate. Voices are made here and live as long as their owner holds them; the
// mixer forgets a voice once its owner lets go.
class AudioMixer {
public:
    // The rate of the output when none is asked for.
    static constexpr int kDefaultRate = 48000;

    // A mixer producing `outputRate` frames per second.
    explicit AudioMixer(int outputRate = kDefaultRate);

    // Frames per second of the output.
    int outputRate() const { return outputRate_; }

    // A new stopped voice that this mixer renders.
    std::shared_ptr<AudioVoice> CreateVoice();

    // Writes `frames` stereo frames of all playing voices to `out`, clipped to
    // [-1, 1], and advances them. Called by the device, on its thread.
    void Mix(float* out, std::size_t frames);

    // Number of voices alive.
    std::size_t voiceCount() const;

private:
    const int outputRate_;
    mutable std::mutex mutex_;
    std::vector<std::weak_ptr<AudioVoice>> voices_;
    std::vector<std::shared_ptr<AudioVoice>> rendering_;
};

}  // namespace engine
