/*
 * Keeps a dialogue going by chaining events: when one avatar finishes, its listener makes the
 * other speak. Start says the first line, and a missing line or avatar ends the chain, since no
 * further finish event follows.
 */
#include "toolkit/lipsync_conversation.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/lipsync/LipSync.h"
#include "platform/lipsync/LipSyncClip.h"

void lipsync_conversation::OnEnable() {
    if (lipsync::LipSync* first = firstAvatar.get())
        listening_.push_back({first, first->onFinishedPlaying.AddListener([this] { SecondAvatar(); })});
    if (lipsync::LipSync* second = secondAvatar.get())
        listening_.push_back({second, second->onFinishedPlaying.AddListener([this] { FirstAvatar(); })});
}

void lipsync_conversation::OnDisable() {
    // The listeners capture this, so they must not outlive the component's active time; the ids
    // stored in OnEnable identify them.
    for (const Listening& l : listening_)
        if (lipsync::LipSync* avatar = l.avatar.get()) avatar->onFinishedPlaying.RemoveListener(l.id);
    listening_.clear();
}

void lipsync_conversation::Start() { Say(firstAvatar, firstConvo, firstCounter); }

void lipsync_conversation::SecondAvatar() {
    const int line = secondCounter;
    ++firstCounter;
    Say(secondAvatar, secondConvo, line);
}

void lipsync_conversation::FirstAvatar() {
    const int line = firstCounter;
    ++secondCounter;
    Say(firstAvatar, firstConvo, line);
}

void lipsync_conversation::Say(const engine::Ref<lipsync::LipSync>& avatar,
                               const std::vector<std::shared_ptr<lipsync::LipSyncClip>>& lines, int index) const {
    if (avatar && index >= 0 && index < static_cast<int>(lines.size())) avatar->Play(lines[index], delay);
}

void lipsync_conversation::Describe(engine::TypeBuilder<lipsync_conversation>& t) {
    PAGELUME_FIELDS(t, firstAvatar, secondAvatar, firstConvo, secondConvo, delay);
    PAGELUME_OPERATIONS(t, SecondAvatar, FirstAvatar);
}
