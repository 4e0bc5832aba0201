#pragma once

#include <string>

namespace engine {

// Where the mixed sound goes. A real device pulls from the mixer on its own
// thread as it plays; a silent one is advanced by the engine clock.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // A short description for the log ("SDL audio device pulseaudio at 48000 Hz").
    virtual std::string description() const = 0;

    // Moves playback on by `seconds` of real time. Only a device that keeps
    // time by the engine clock does anything here.
    virtual void Advance(double seconds) = 0;
};

}  // namespace engine
