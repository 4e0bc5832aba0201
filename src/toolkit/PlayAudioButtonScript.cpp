/*
 * Supplies the sound for a SoundButton tap: an assigned clip wins over audioName, and with neither
 * set the button still changes colour but stays silent.
 */
#include "toolkit/PlayAudioButtonScript.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"
#include "toolkit/MainChannel.h"

void PlayAudioButtonScript::PlaySound() {
    if (audioClip)
        PlayOnMainChannel(audioClip);
    else
        PlayOnMainChannel(audioName);
}

void PlayAudioButtonScript::Describe(engine::TypeBuilder<PlayAudioButtonScript>& t) {
    t.Base<SoundButton>();
    PAGELUME_FIELDS(t, audioName, audioClip);
}
