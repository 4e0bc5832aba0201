#pragma once
// Two lip-synced characters taking turns, the first one opening: each line
// follows, after a pause, the other character's line finishing; the
// conversation stops when the character whose turn it is has no line left.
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

class lipsync_conversation : public engine::Behaviour {
public:
    engine::Ref<lipsync::LipSync> firstAvatar;
    engine::Ref<lipsync::LipSync> secondAvatar;
    /// Each character's lines in order.
    std::vector<std::shared_ptr<lipsync::LipSyncClip>> firstConvo;
    std::vector<std::shared_ptr<lipsync::LipSyncClip>> secondConvo;
    /// The index of each character's next line.
    int firstCounter = 0;
    int secondCounter = 0;
    /// Seconds of pause before each line.
    float delay = 1;

    /// The first character has finished: the second says its next line.
    void SecondAvatar();
    /// The second character has finished: the first says its next line.
    void FirstAvatar();

    /// Listens to (stops listening to) both characters' finished-playing events.
    void OnEnable() override;
    void OnDisable() override;
    /// The first character says its first line after the pause.
    void Start() override;
    static void Describe(engine::TypeBuilder<lipsync_conversation>& t);

private:
    struct Listening {
        engine::Ref<lipsync::LipSync> avatar;
        int id = 0;
    };
    void Say(const engine::Ref<lipsync::LipSync>& avatar,
             const std::vector<std::shared_ptr<lipsync::LipSyncClip>>& lines, int index) const;
    std::vector<Listening> listening_;
};
