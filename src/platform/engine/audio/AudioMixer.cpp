#include "platform/engine/audio/AudioMixer.h"

#include <algorithm>

#include "platform/engine/audio/AudioVoice.h"

namespace engine {

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate) {}

std::shared_ptr<AudioVoice> AudioMixer::CreateVoice() {
    auto voice = std::make_shared<AudioVoice>(outputRate_);
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [](const std::weak_ptr<AudioVoice>& v) { return v.expired(); });
    voices_.push_back(voice);
    return voice;
}

void AudioMixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    {
        // Hold the voices only while taking them, so that a voice made or
        // dropped on the main thread never waits for a whole mix.
        std::lock_guard lock(mutex_);
        rendering_.clear();
        for (const auto& weak : voices_)
            if (auto voice = weak.lock())
                rendering_.push_back(std::move(voice));
    }
    for (const auto& voice : rendering_)
        voice->RenderInto(out, frames);
    rendering_.clear();
    for (std::size_t i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::size_t AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return !v.expired(); }));
}

}  // namespace engine
