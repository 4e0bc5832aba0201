/*
 * Start launches a task that waits out the delay and then hands the clip to the main channel.
 */
#include "toolkit/AutoplayAudio.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"
#include "toolkit/MainChannel.h"

void AutoplayAudio::Start() { StartTask(PlayAfterDelay()); }

engine::FrameTask AutoplayAudio::PlayAfterDelay() {
    co_await engine::Seconds(delay);
    PlayOnMainChannel(soundClip);
}

void AutoplayAudio::Describe(engine::TypeBuilder<AutoplayAudio>& t) { PAGELUME_FIELDS(t, delay, soundClip); }
