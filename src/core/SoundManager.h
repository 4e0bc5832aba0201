#pragma once
// The app's sound channels: one main channel for narration (one sound at a time,
// replaced by the next), one background channel for an experience's music, and
// short-lived additive channels for sound effects that may overlap. Sounds are
// given as clips or as the names of clips in the loaded experience bundles.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace engine

class SoundManager : public engine::Behaviour {
public:
    // ---- editor-set ------------------------------------------------------------------
    /// The main (narration) channel.
    engine::Ref<engine::AudioSource> mainAudSrc;
    /// The background music.
    std::shared_ptr<engine::AudioClip> bgAudioClip;

    // ---- run time --------------------------------------------------------------------
    /// The background channel, made when the component is created.
    engine::Ref<engine::AudioSource> bgAudSrc;
    /// The additive channels now alive, each owned by the play task that made it.
    std::vector<engine::Ref<engine::AudioSource>> additiveAudSrcs;

    /// The live instance; logs a warning and returns nullptr when there is none.
    static SoundManager* Instance();
    /// True while an instance lives; asks without the warning (pages that skip sound without one).
    static bool Exists() { return instance.get() != nullptr; }
    /// The live instance's background channel, or nullptr.
    static engine::AudioSource* BgAudSrc();

    /// isMainAud: plays the first name on the main channel (the rest are ignored);
    /// otherwise each name on a new additive channel, all at once.
    void IdentifySound(bool isMainAud, const std::vector<std::string>& clipNames);
    /// The same with clips.
    void IdentifySound(bool isMainAud, const std::vector<std::shared_ptr<engine::AudioClip>>& clips);

    /// Looks the clip up by name, waits one frame, then plays it on the main channel,
    /// replacing what plays there; an empty or unknown name plays nothing.
    engine::FrameTask PlayMainSound(std::string clipName);
    /// Plays the clip on the main channel at once; a missing clip does nothing.
    engine::FrameTask PlayMainSound(std::shared_ptr<engine::AudioClip> clip);
    /// One additive channel's life: the clip by name (after one frame) played to its
    /// end, then the source destroyed and removed from additiveAudSrcs.
    engine::FrameTask PlayAdditiveSound(engine::Ref<engine::AudioSource> source, std::string clipName);
    /// The same with a clip, without the wait.
    engine::FrameTask PlayAdditiveSound(engine::Ref<engine::AudioSource> source,
                                        std::shared_ptr<engine::AudioClip> clip);

    /// Sets the main channel's loop flag.
    void MainAudSrcLoopState(bool isLoop);
    /// Ends every additive sound and clears the main channel's clip (which stops it).
    void DestroyAdditiveSrcs();
    /// Stops the background music and everything DestroyAdditiveSrcs ends.
    static void StopAllSounds();
    /// How many times StopAllSounds has run: a wait on the main channel ends when it changes.
    static int StopCount() { return stopCount; }

    /// Becomes the instance and makes the background channel.
    void Awake() override;
    /// Stops being the instance.
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<SoundManager>& t);

private:
    engine::Ref<engine::AudioSource> AddAdditiveSource();
    void PlayOnMainChannel(const std::shared_ptr<engine::AudioClip>& clip);

    static engine::Ref<SoundManager> instance;
    static int stopCount;
};
