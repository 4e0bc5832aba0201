/*
 * Chains clips on one avatar: Start plays the first, and each finished-playing event starts the
 * next until the list ends.
 */
#include "toolkit/LongLipSyncTrigger.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/lipsync/LipSync.h"
#include "platform/lipsync/LipSyncClip.h"

void LongLipSyncTrigger::OnEnable() {
    if (lipsync::LipSync* avatar = AvatarLipSync.get()) {
        // Remembered so that OnDisable unsubscribes from this same avatar even if AvatarLipSync
        // has changed since. The listener captures this object.
        listenedTo_ = avatar;
        listener_ = avatar->onFinishedPlaying.AddListener([this] { onAvatarFinishedPlaying(); });
    }
}

void LongLipSyncTrigger::OnDisable() {
    if (lipsync::LipSync* avatar = listenedTo_.get()) avatar->onFinishedPlaying.RemoveListener(listener_);
    listenedTo_.reset();
}

void LongLipSyncTrigger::Start() { PlayLipsyncArray(0, ClipDelay); }

void LongLipSyncTrigger::PlayLipsyncArray(int index, float delay) {
    lipsync::LipSync* avatar = AvatarLipSync.get();
    if (avatar && index >= 0 && index < static_cast<int>(LipSyncClip.size())) avatar->Play(LipSyncClip[index], delay);
}

void LongLipSyncTrigger::onAvatarFinishedPlaying() {
    // With three clips, the events after clips 0 and 1 start clips 1 and 2; the one after clip 2
    // starts nothing.
    if (lipSyncArrayIndex < static_cast<int>(LipSyncClip.size()) - 1) PlayLipsyncArray(++lipSyncArrayIndex, 0);
}

void LongLipSyncTrigger::Describe(engine::TypeBuilder<LongLipSyncTrigger>& t) {
    PAGELUME_FIELDS(t, AvatarLipSync, LipSyncClip, ClipDelay);
    PAGELUME_OPERATIONS(t, onAvatarFinishedPlaying);
}
