#pragma once
// A sound button playing its clip by the clip's name (from the loaded bundles).
#include <memory>

#include "toolkit/SoundButton.h"

namespace engine {
class AudioClip;
}

class PlayAudioClipBtn : public SoundButton {
public:
    std::shared_ptr<engine::AudioClip> audioFile;

    static void Describe(engine::TypeBuilder<PlayAudioClipBtn>& t);

protected:
    void PlaySound() override;
};
