/*
 * Plays one line on the avatar at the start, and does nothing without an avatar.
 */
#include "toolkit/LipSyncTrigger.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/lipsync/LipSync.h"
#include "platform/lipsync/LipSyncClip.h"
#include "toolkit/MainChannel.h"

void LipSyncTrigger::Start() {
    lipsync::LipSync* avatar = AvatarLipSync.get();
    if (!avatar) return;
    // Set before Play so that the line uses this source; without a main channel the avatar keeps
    // its own.
    if (engine::AudioSource* main = MainChannel()) avatar->audioSource = main;
    avatar->Play(LipSyncClip, ClipDelay);
}

void LipSyncTrigger::Describe(engine::TypeBuilder<LipSyncTrigger>& t) {
    PAGELUME_FIELDS(t, AvatarLipSync, LipSyncClip, ClipDelay);
}
