/*
 * Owns the mixer and the device that plays it, and holds the enabled sources and listeners as
 * plain pointers, which must be removed before their objects die. Each frame, BeginFrame moves the
 * device on by real time and Render passes the sources' current settings to their voices.
 */
#include "platform/engine/audio/AudioSystem.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/SdlAudioDevice.h"
#include "platform/engine/audio/SilentAudioDevice.h"

namespace engine {

AudioSystem::AudioSystem() : mixer_(std::make_unique<AudioMixer>()) {
    std::string reason = "the virtual clock";
    // With no current world there is no virtual clock to follow, so the real device is tried then
    // too.
    if (!World::HasCurrent() || !World::Current().clock().IsVirtual()) {
        device_ = SdlAudioDevice::Open(*mixer_, reason);
        reason = "no sound device: " + reason;
    }
    if (device_) {
        Log("Audio output: " + device_->description());
        return;
    }
    // The device is set on both paths, so BeginFrame and device() use it without a null check.
    device_ = std::make_unique<SilentAudioDevice>(*mixer_);
    Log("Audio output: " + device_->description() + " (" + reason + ")");
}

// The device goes first: a real one stops pulling from the mixer.
AudioSystem::~AudioSystem() { device_.reset(); }

// The earliest enabled listener still in the list wins; when it is disabled, the next one takes
// over.
const Transform* AudioSystem::listener() const {
    return listeners_.empty() ? nullptr : &listeners_.front()->transform();
}

// Unscaled time keeps playback at normal speed when game time is slowed or stopped.
void AudioSystem::BeginFrame() { device_->Advance(Time::unscaledDeltaTime()); }

void AudioSystem::Render() {
    const Transform* heardFrom = listener();
    for (AudioSource* source : sources_)
        source->ApplySettings(heardFrom);
}

void AudioSystem::Add(AudioSource& source) {
    // Adding twice leaves one entry, so a source's settings are applied once per frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::Add(AudioListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void AudioSystem::Remove(AudioListener& listener) { std::erase(listeners_, &listener); }

}  // namespace engine
