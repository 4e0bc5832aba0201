#pragma once
// A character says a chain of lip-synced lines, each as soon as the one before
// has finished.
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace lipsync {
class LipSync;
class LipSyncClip;
}  // namespace lipsync

class LongLipSyncTrigger : public engine::Behaviour {
public:
    engine::Ref<lipsync::LipSync> AvatarLipSync;
    std::vector<std::shared_ptr<lipsync::LipSyncClip>> LipSyncClip;
    /// Seconds before the first line starts.
    float ClipDelay = 0.5f;
    /// The line playing.
    int lipSyncArrayIndex = 0;

    /// Plays line `index` after `delay` seconds; an index outside the chain plays nothing.
    void PlayLipsyncArray(int index, float delay);
    /// The line before finished: the next one follows at once, until the last.
    void onAvatarFinishedPlaying();

    /// Listens to (stops listening to) the character's finished-playing event.
    void OnEnable() override;
    void OnDisable() override;
    /// Plays the first line after ClipDelay.
    void Start() override;
    static void Describe(engine::TypeBuilder<LongLipSyncTrigger>& t);

private:
    int listener_ = 0;
    engine::Ref<lipsync::LipSync> listenedTo_;
};
