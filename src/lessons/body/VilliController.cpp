/*
 * Swaps the intestines for the villi by growing one scale while shrinking the other, then starts
 * the "Unfold" animation; Transition leaves transitioning_ set, so later taps are dropped.
 */
#include "lessons/body/VilliController.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

// An unset object reads 0, so without intestines the loop in Transition is skipped.
float UniformScale(const ObjectRef& object) { return object ? object->transform().localScale().x : 0; }

void SetUniformScale(const ObjectRef& object, float scale) {
    if (object) object->transform().SetLocalScale(engine::Vector3(scale));
}

}  // namespace

void VilliController::Start() {
    settings_.SetTargetFrameRate(30);
    if (villiAnim) villiAnim->SetEnabled(false);
    SetUniformScale(intestines, 1);
    SetUniformScale(villi, 0);
}

void VilliController::OnTap() {
    if (transitioning_) return;
    transitioning_ = true;
    StartTask(Transition());
}

engine::FrameTask VilliController::Transition() {
    constexpr float kFrameBudget = 1.0f / 27;
    float spent = 0;
    while (UniformScale(villi) < 1 && UniformScale(intestines) > 0) {
        const float step = engine::Time::deltaTime();
        SetUniformScale(villi, UniformScale(villi) + step);
        SetUniformScale(intestines, UniformScale(intestines) - step);
        // Several steps can run in one frame: at a steady 30 frames a second each costs about
        // 0.033, so the second passes the budget of about 0.037 and two steps run per frame.
        spent += engine::Time::smoothDeltaTime();
        // A frame that advanced nothing yields too, so a zero frame time cannot spin forever.
        if (spent > kFrameBudget || step <= 0 || engine::Time::smoothDeltaTime() <= 0) {
            spent = 0;
            co_await engine::NextFrame();
        }
    }
    ObjectSwitch::SetShown(firstCanvas, false);
    // The last step may overshoot, so both ends are set exactly.
    SetUniformScale(villi, 1);
    SetUniformScale(intestines, 0);
    if (villiAnim) {
        villiAnim->SetEnabled(true);
        villiAnim->SetTrigger("Unfold");
    }
}
