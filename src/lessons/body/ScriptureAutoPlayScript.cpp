/*
 * Start runs AutoPlay, and SetTrigger ignores the buttons while isInAutoPlay is set, the animator
 * flag that AutoPlay clears at its end.
 */
#include "lessons/body/ScriptureAutoPlayScript.h"

#include "core/SoundManager.h"
#include "lessons/common/LessonSound.h"

void ScriptureAutoPlayScript::Start() { StartTask(AutoPlay()); }

engine::FrameTask ScriptureAutoPlayScript::AutoPlay() {
    // With no SoundManager there is no narration to wait for, so the flag is cleared at once.
    if (SoundManager::Exists()) {
        co_await MainChannelWait(MainChannelWait::Until::HasClip);
        if (anim) anim->SetTrigger("Bible");
        co_await engine::RealSeconds(5);
        if (anim) anim->SetTrigger("Quran");
        co_await engine::RealSeconds(4);
    }
    if (anim) anim->SetBool("isInAutoPlay", false);
}

void ScriptureAutoPlayScript::SetTrigger(std::string name) {
    if (!anim || anim->GetBool("isInAutoPlay")) return;
    // A state counts as shown when its name merely contains the trigger's.
    if (anim->GetCurrentStateName(0).find(name) != std::string::npos) return;
    if (anim->GetCurrentAnimatorStateInfo(0).normalizedTime <= 1) return;
    anim->SetTrigger(name);
}
