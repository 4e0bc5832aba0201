#include "toolkit/PlayAudioClipBtn.h"

#include "core/SoundManager.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"

void PlayAudioClipBtn::PlaySound() {
    SoundManager* manager = SoundManager::Instance();
    if (manager && audioFile) manager->IdentifySound(true, std::vector<std::string>{audioFile->name});
}

void PlayAudioClipBtn::Describe(engine::TypeBuilder<PlayAudioClipBtn>& t) {
    t.Base<SoundButton>();
    PAGELUME_FIELDS(t, audioFile);
}
