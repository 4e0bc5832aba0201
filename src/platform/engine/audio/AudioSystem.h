#pragma once

#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace engine {

class AudioDevice;
class AudioListener;
class AudioMixer;
class AudioSource;
class Transform;

// The audio of the world: one mixer and one output device, chosen when the
// system starts and logged. A world on the virtual clock gets the silent
// device (deterministic positions); otherwise the SDL device, or the silent
// one when SDL cannot open any.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    /// The mixer every source plays through.
    AudioMixer& mixer() { return *mixer_; }
    /// The output device in use.
    const AudioDevice& device() const { return *device_; }
    /// The transform of the listener sounds are heard from, or null.
    const Transform* listener() const;

    /// Advances a silent device by the frame's real time.
    void BeginFrame() override;
    /// Hands every enabled source's settings for this frame to the mixer.
    void Render() override;

    /// Enabled sources and listeners register themselves.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);

private:
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

}  // namespace engine
