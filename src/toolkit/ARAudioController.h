#pragma once
// Narration at the experience start with speaking characters: one speaker drawn
// at random talks while the clip plays (monologue), or two speakers take turns
// at the clip's time stamps (dialogue). Speakers' animators have the triggers
// "play" and "stop".
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class AudioClip;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

enum class ARAudioType { Monologue = 0, Dialogue = 1 };

class ARAudioController : public engine::Behaviour {
public:
    /// The available speaker characters.
    std::vector<engine::Ref<engine::SceneObject>> speakerList;
    /// The narration.
    std::shared_ptr<engine::AudioClip> soundClip;
    ARAudioType aRAudioType = ARAudioType::Monologue;
    /// Seconds before the clip's end at which the last speaker stops talking.
    float speakerAnimCutoff = 0;
    /// Dialogue: the playback positions at which the turn passes to the other speaker.
    std::vector<float> timeStamps;
    /// Run time: the monologue speaker and its animator.
    int speakerIndex = 0;
    engine::Ref<engine::Animator> speakerAni;

    /// The clip's length less speakerAnimCutoff.
    float SpeakerAnimTime() const;

    /// Monologue: waits 2 s, plays the narration and sets the speaker talking.
    engine::FrameTask PlayAudio();
    /// Stops the monologue speaker when the narration ends (or stops early).
    engine::FrameTask AutoStop();
    /// Arranges the pair, plays the narration and hands the turns over.
    engine::FrameTask PlayDialogue();

    /// Hides every speaker, then starts the monologue or the dialogue.
    void Start() override;
    static void Describe(engine::TypeBuilder<ARAudioController>& t);

private:
    engine::SceneObject* Speaker(int index) const;
};
