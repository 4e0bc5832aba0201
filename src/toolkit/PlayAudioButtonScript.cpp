#include "toolkit/PlayAudioButtonScript.h"

#include "core/SoundManager.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"

void PlayAudioButtonScript::PlaySound() {
    SoundManager* manager = SoundManager::Instance();
    if (!manager) return;
    if (audioClip)
        manager->IdentifySound(true, std::vector{audioClip});
    else
        manager->IdentifySound(true, std::vector{audioName});
}

void PlayAudioButtonScript::Describe(engine::TypeBuilder<PlayAudioButtonScript>& t) {
    t.Base<SoundButton>();
    PAGELUME_FIELDS(t, audioName, audioClip);
}
