/*
 * A tap invokes the step at index and moves index on; the late update then watches the animator
 * and invokes the matching end event. The collider gates the two: a tap switches it off, and
 * LateUpdate switches it back on once layer 0 has finished its state or is in the one recorded by
 * Start.
 */
#include "toolkit/AnimationEventSequenceScript.h"

#include <algorithm>

#include "platform/engine/audio/AudioSource.h"
#include "toolkit/MainChannel.h"

void AnimationEventSequenceScript::Describe(engine::TypeBuilder<AnimationEventSequenceScript>& t) {
    t.Field("enabled", &AnimationEventSequenceScript::enabled);
    PAGELUME_FIELDS(t, animator, sequenceMode, animationEventSequences, onAnimationEnd, disableAnimPerStateFinished,
                    index);
    PAGELUME_OPERATIONS(t, PlayAudio, StopAudio, SetCurrentActiveLabelOrGameObject);
}

bool AnimationEventSequenceScript::Finished() const {
    if (!animator) return false;
    // Normalized time counts plays of the state, so a value above 1 means it has gone through
    // once.
    return animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 1 && !animator->IsInTransition(0);
}

bool AnimationEventSequenceScript::AtRest() const {
    if (!animator) return true;  // nothing paces the steps
    return animator->GetCurrentAnimatorStateInfo(0).fullPathHash == initFullPathHash && !animator->IsInTransition(0);
}

void AnimationEventSequenceScript::Start() {
    if (!animator) animator = sceneObject().GetComponent<engine::Animator>();
    col = sceneObject().GetComponent<engine::Collider>();
    if (animator) initFullPathHash = animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
}

void AnimationEventSequenceScript::OnMouseDown() {
    if (animator) animator->SetEnabled(true);
    const int count = static_cast<int>(animationEventSequences.size());
    if (count == 0) return;
    // In Loop mode the index wraps here: with three steps, a tap at index 3 goes back to step 0.
    if (index >= count) {
        if (sequenceMode == SequenceMode::Oneshot) return;
        index = 0;
    }
    if (!Finished() && !AtRest()) return;
    if (col) col->SetEnabled(false);
    animationEventSequences[index].Invoke();
    ++index;
}

void AnimationEventSequenceScript::LateUpdate() {
    // Finished is false without an animator, so the short circuit protects the dereference. A
    // disabled animator no longer counts as finished.
    const bool finished = Finished() && animator->enabled;
    if (!finished && !AtRest()) return;
    if (col) col->SetEnabled(true);
    if (animator && disableAnimPerStateFinished &&
        animator->GetCurrentAnimatorStateInfo(0).fullPathHash != initFullPathHash)
        animator->SetEnabled(false);
    // The tap has already advanced index, hence the minus one; index 3 with two end events is
    // clamped to entry 1.
    if (!onAnimationEnd.empty())
        onAnimationEnd[std::clamp(index - 1, 0, static_cast<int>(onAnimationEnd.size()) - 1)].Invoke();
}

void AnimationEventSequenceScript::PlayAudio(std::string clipName) { PlayOnMainChannel(clipName); }

void AnimationEventSequenceScript::StopAudio() {
    if (engine::AudioSource* channel = MainChannel()) channel->Stop();
}

void AnimationEventSequenceScript::SetCurrentActiveLabelOrGameObject(engine::SceneObject* go) {
    if (currentActive) currentActive->SetActive(false);
    if (go) go->SetActive(true);
    currentActive = go;
}
