#include "platform/engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/AudioMixer.h"

namespace engine {
namespace {

// Frames mixed per call, so a long step never needs a large buffer.
constexpr std::size_t kBlockFrames = 1024;

}  // namespace

SilentAudioDevice::SilentAudioDevice(AudioMixer& mixer) : mixer_(mixer), scratch_(kBlockFrames * 2) {}

std::string SilentAudioDevice::description() const {
    return "silent audio device at " + std::to_string(mixer_.outputRate()) + " Hz on the engine clock";
}

void SilentAudioDevice::Advance(double seconds) {
    if (!(seconds > 0.0))
        return;
    double due = carry_ + seconds * mixer_.outputRate();
    // Round away float noise (1/60 s at 48 kHz is 800 frames, not 799.9999).
    double whole = std::floor(due + 1e-6);
    carry_ = std::max(0.0, due - whole);
    for (auto frames = static_cast<std::size_t>(whole); frames > 0;) {
        std::size_t block = std::min(frames, kBlockFrames);
        mixer_.Mix(scratch_.data(), block);
        frames -= block;
    }
}

}  // namespace engine
