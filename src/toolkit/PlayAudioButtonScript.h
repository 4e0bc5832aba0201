#pragma once
// A sound button playing its clip, or a clip by name when it has none.
#include <memory>
#include <string>

#include "toolkit/SoundButton.h"

namespace engine {
class AudioClip;
}

class PlayAudioButtonScript : public SoundButton {
public:
    /// Played by name when audioClip is empty.
    std::string audioName;
    std::shared_ptr<engine::AudioClip> audioClip;

    static void Describe(engine::TypeBuilder<PlayAudioButtonScript>& t);

protected:
    void PlaySound() override;
};
