/*
 * Plays clips from a list by index. Start goes through the same bounds check as the buttons, so an
 * empty list simply starts silent.
 */
#include "toolkit/audio_toggle.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"
#include "toolkit/MainChannel.h"

void audio_toggle::Start() { PlayNote(0); }

void audio_toggle::PlayNote(int nIndex) {
    if (nIndex >= 0 && nIndex < static_cast<int>(audioList.size())) PlayOnMainChannel(audioList[nIndex]);
}

void audio_toggle::Describe(engine::TypeBuilder<audio_toggle>& t) {
    PAGELUME_FIELDS(t, audioList);
    PAGELUME_OPERATIONS(t, PlayNote);
}
