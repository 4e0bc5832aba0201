/*
 * Runs the introduction as a timed task and replays narration and animation together on a tap.
 */
#include "lessons/body/VoiceOverAnimationScript.h"

#include "lessons/common/AnimationWait.h"
#include "lessons/common/LessonSound.h"
#include "platform/engine/audio/AudioSource.h"

void VoiceOverAnimationScript::Start() { StartTask(Introduce()); }

engine::FrameTask VoiceOverAnimationScript::Introduce() {
    co_await engine::RealSeconds(2);
    LessonSound::PlayOnMain(vo);
    // Holds the animation until the narration is playing, so the two start together; without vo
    // there is nothing to wait for.
    if (vo) co_await MainChannelWait(MainChannelWait::Until::Playing);
    if (anim) anim->SetTrigger("Play");
}

void VoiceOverAnimationScript::OnMouseDown() {
    if (!InState(anim.get(), "Idle")) return;
    if (engine::AudioSource* channel = LessonSound::MainChannel(); channel && channel->clip) channel->Play();
    anim->SetTrigger("Play");
}
