/*
 * Routes toolkit sound requests to the sound manager's main source. The manager is looked up
 * afresh on each call, so no pointer to it is kept here, and a missing manager, null clip or empty
 * name ends in silence.
 */
#include "toolkit/MainChannel.h"

#include "core/SoundManager.h"
#include "platform/engine/audio/AudioSource.h"

engine::AudioSource* MainChannel() {
    SoundManager* manager = SoundManager::Instance();
    return manager ? manager->mainAudSrc.alive() : nullptr;
}

void PlayOnMainChannel(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SoundManager* manager = SoundManager::Instance(); manager && clip) manager->IdentifySound(true, {clip});
}

void PlayOnMainChannel(const std::string& clipName) {
    if (SoundManager* manager = SoundManager::Instance(); manager && !clipName.empty())
        manager->IdentifySound(true, std::vector<std::string>{clipName});
}

bool MainChannelPlaying() {
    engine::AudioSource* channel = MainChannel();
    return channel && channel->isPlaying();
}
