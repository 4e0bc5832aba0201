/*
 * Forwards clips or clip names to the sound manager, where the flag true picks the main channel
 * and false an additive one. The play calls check that the manager exists before asking for its
 * instance, and ignore a null clip or empty name.
 */
#include "lessons/common/LessonSound.h"

#include "core/SoundManager.h"
#include "platform/engine/audio/AudioSource.h"

void LessonSound::PlayOnMain(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SoundManager::Exists() && clip) SoundManager::Instance()->IdentifySound(true, std::vector{clip});
}

void LessonSound::PlayOnMain(const std::string& clipName) {
    if (SoundManager::Exists() && !clipName.empty()) SoundManager::Instance()->IdentifySound(true, std::vector{clipName});
}

void LessonSound::PlayAdditive(const std::string& clipName) {
    if (SoundManager::Exists() && !clipName.empty()) SoundManager::Instance()->IdentifySound(false, std::vector{clipName});
}

void LessonSound::PlayAdditive(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SoundManager::Exists() && clip) SoundManager::Instance()->IdentifySound(false, std::vector{clip});
}

engine::AudioSource* LessonSound::MainChannel() {
    return SoundManager::Exists() ? SoundManager::Instance()->mainAudSrc.alive() : nullptr;
}

// Remembers the stop count at the start, so that any later stop shows up as a difference.
MainChannelWait::MainChannelWait(Until until) : until_(until), stopsAtStart_(SoundManager::StopCount()) {}

bool MainChannelWait::keepWaiting() const {
    const engine::AudioSource* channel = LessonSound::MainChannel();
    // Checked before the channel's state: after a stop the awaited sound may never come, and the
    // wait would not end.
    if (!channel || SoundManager::StopCount() != stopsAtStart_) return false;
    return until_ == Until::Playing ? !channel->isPlaying() : !channel->clip;
}
