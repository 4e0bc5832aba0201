#include "lessons/common/LessonSound.h"

#include "core/SoundManager.h"

void LessonSound::PlayOnMain(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SoundManager::Exists() && clip) SoundManager::Instance()->IdentifySound(true, std::vector{clip});
}

void LessonSound::PlayOnMain(const std::string& clipName) {
    if (SoundManager::Exists() && !clipName.empty()) SoundManager::Instance()->IdentifySound(true, std::vector{clipName});
}

void LessonSound::PlayAdditive(const std::string& clipName) {
    if (SoundManager::Exists() && !clipName.empty()) SoundManager::Instance()->IdentifySound(false, std::vector{clipName});
}
