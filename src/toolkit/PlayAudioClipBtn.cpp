/*
 * Hands over only the name of audioFile, so what plays is whatever clip is found under that name.
 */
#include "toolkit/PlayAudioClipBtn.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"
#include "toolkit/MainChannel.h"

void PlayAudioClipBtn::PlaySound() {
    if (audioFile) PlayOnMainChannel(audioFile->name);
}

void PlayAudioClipBtn::Describe(engine::TypeBuilder<PlayAudioClipBtn>& t) {
    t.Base<SoundButton>();
    PAGELUME_FIELDS(t, audioFile);
}
