#pragma once
// A song page with a speaker: one speaker of the list, chosen at random, stands
// on the page; a button plays a version of the song on the script's own audio
// source and the speaker sings along.
#include <memory>
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"

namespace engine {
class AudioClip;
}

class SpeakerSong : public engine::Behaviour {
public:
    /// The speakers, one of which is shown.
    std::vector<ObjectRef> speakerList;

    void Start() override;

protected:
    /// Stops the song, then plays clip from the start and triggers "play" on the
    /// shown speaker (a missing clip leaves the page quiet).
    void PlaySong(const std::shared_ptr<engine::AudioClip>& clip);
    /// The clip on the script's own audio source, or null.
    std::shared_ptr<engine::AudioClip> CurrentSong() const;

private:
    ObjectRef speaker_;
};
