#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/audio/AudioDevice.h"

namespace engine {

class AudioMixer;

// The sound card through SDL2: SDL's audio thread pulls stereo float frames
// from the mixer as it plays them.
class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default output at the mixer's rate; on failure returns null
    // and sets `error` to SDL's reason. The mixer must outlive the device.
    static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, std::string& error);

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string description() const override;
    void Advance(double) override {}

private:
    SdlAudioDevice(AudioMixer& mixer, std::uint32_t device, std::string driver);

    AudioMixer& mixer_;
    std::uint32_t device_;
    std::string driver_;
};

}  // namespace engine
