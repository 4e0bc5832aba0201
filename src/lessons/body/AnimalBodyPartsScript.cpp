/*
 * Update turns a left swipe into one step of both the animator and voiceOvers, and NarrateSoon
 * plays the new clip half a second later.
 */
#include "lessons/body/AnimalBodyPartsScript.h"

#include <utility>

#include "lessons/common/LessonSound.h"
#include "platform/engine/input/Input.h"

void AnimalBodyPartsScript::Start() {
    if (!voiceOvers.empty()) StartTask(NarrateSoon(voiceOvers.front()));
}

void AnimalBodyPartsScript::Update() {
    // SwipedLeft runs first on every frame because it tracks the touch's phases; behind the
    // animation test it could miss where a swipe began.
    if (!SwipedLeft() || !anim || anim->GetCurrentAnimatorStateInfo(0).normalizedTime <= 1) return;
    anim->SetTrigger("Next");
    if (voiceOvers.empty()) return;
    currentPart = (currentPart + 1) % static_cast<int>(voiceOvers.size());
    StartTask(NarrateSoon(voiceOvers[currentPart]));
}

bool AnimalBodyPartsScript::SwipedLeft() {
    if (engine::Input::touchCount() == 0) return false;
    const engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            swipeStartX_ = touch.position.x;
            swipeMoved_ = false;
            return false;
        case engine::TouchPhase::Moved: swipeMoved_ = true; return false;
        // A move from x 300 to 279 counts, one to 280 does not; the exchange clears the flag for
        // the next touch.
        case engine::TouchPhase::Ended: return std::exchange(swipeMoved_, false) && touch.position.x - swipeStartX_ < -20;
        default: return false;
    }
}

engine::FrameTask AnimalBodyPartsScript::NarrateSoon(std::shared_ptr<engine::AudioClip> clip) {
    co_await engine::RealSeconds(0.5f);
    LessonSound::PlayOnMain(clip);
}
