#pragma once

#include <vector>

#include "platform/engine/audio/AudioDevice.h"

namespace engine {

class AudioMixer;

// A device without sound: each Advance mixes exactly as many frames as that
// time holds (carrying the fraction over) and drops them, so positions, ends
// and playing flags behave as with a real device, exactly on a virtual clock.
class SilentAudioDevice : public AudioDevice {
public:
    // A device that consumes the output of `mixer`, which must outlive it.
    explicit SilentAudioDevice(AudioMixer& mixer);

    std::string description() const override;
    void Advance(double seconds) override;

private:
    AudioMixer& mixer_;
    double carry_ = 0.0;  // output frames due but not yet whole
    std::vector<float> scratch_;
};

}  // namespace engine
