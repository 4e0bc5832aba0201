#pragma once
// A character says one lip-synced line at the experience start, through the
// narration channel so that stopping all sounds silences it.
#include <memory>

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

class LipSyncTrigger : public engine::Behaviour {
public:
    engine::Ref<lipsync::LipSync> AvatarLipSync;
    std::shared_ptr<lipsync::LipSyncClip> LipSyncClip;
    /// Seconds before the line starts.
    float ClipDelay = 0.5f;

    /// Routes the character through the narration channel and plays the line.
    void Start() override;
    static void Describe(engine::TypeBuilder<LipSyncTrigger>& t);
};
