#include "toolkit/MainChannel.h"

#include "core/SoundManager.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"

engine::AudioSource* MainChannel::Source() {
    SoundManager* manager = SoundManager::Instance();
    return manager ? manager->mainAudSrc.get() : nullptr;
}

bool MainChannel::IsPlaying(const std::shared_ptr<engine::AudioClip>& clip) {
    const engine::AudioSource* source = Source();
    return clip && source && source->clip == clip && source->isPlaying();
}

void MainChannel::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SoundManager* manager = SoundManager::Instance()) manager->IdentifySound(true, std::vector{clip});
}
