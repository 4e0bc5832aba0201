/*
 * Keeps the sand as one number, fill, and sizes the piles from it. A tap goes to Flip, which
 * prepares the piles of the coming orientation and starts Turn; Turn rotates the glass over
 * several frames, swaps the visible piles and at last sets sandRunning. From then on Update lets
 * RunSand move fill until it passes 0 or 1.
 */
#include "lessons/matter/ARHourglassController.h"

#include "lessons/common/Billboard.h"
#include "lessons/common/LessonTap.h"
#include "lessons/common/ParticleSwitch.h"
#include "lessons/common/TransitionTimer.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

// A list too short for the orientation gives an empty reference, which Scale and the loop in Flip
// pass over.
ObjectRef At(const std::vector<ObjectRef>& list, bool flipped) {
    const std::size_t index = flipped ? 1 : 0;
    return index < list.size() ? list[index] : ObjectRef();
}

void Scale(const ObjectRef& pile, const Vector3& scale) {
    if (pile) pile->transform().SetLocalScale(scale);
}

}  // namespace

void ARHourglassController::Awake() {
    isFlipped = false;
    // All the sand starts in the lower pile, so the first flip puts the whole of it on top.
    fill = 1;
    canInput = true;
    if (glass) glassAngles_ = glass->transform().localEulerAngles();
    ObjectSwitch::SetShown({At(sandTop, false), At(sandBottom, false)}, true);
    ObjectSwitch::SetShown({At(sandTop, true), At(sandBottom, true)}, false);
    for (const ObjectRef& drain : sandDrain) ParticleSwitch::StopAndClear(drain);
}

void ARHourglassController::Update() {
    Billboard::FaceViewer(labelDir.get(), LessonTap::FirstCamera());
    if (canInput && LessonTap::TapAnywhere()) Flip();
    if (sandRunning) RunSand(Time::deltaTime());
}

void ARHourglassController::Flip() {
    ObjectSwitch::SetShown({prtclTouch, labelDir}, false);
    for (const ObjectRef& drain : sandDrain) ParticleSwitch::StopAndClear(drain);
    const bool coming = !isFlipped;
    // isFlipped still holds the old orientation during the turn, so the coming one is passed in;
    // its piles get their size before Turn shows them.
    ScalePiles(coming);
    for (const ObjectRef& pile : {At(sandTop, coming), At(sandBottom, coming)}) {
        if (!pile) continue;
        Vector3 angles = pile->transform().localEulerAngles();
        angles.y = Random::Range(0.0f, 360.0f);
        pile->transform().SetLocalEulerAngles(angles);
    }
    sandRunning = false;
    canInput = false;
    // A flip after the glass has stood still cancels a start of the sand still pending.
    StopTask(turning_);
    turning_ = StartTask(Turn(coming));
}

FrameTask ARHourglassController::Turn(bool flipped) {
    TransitionTimer timer;
    timer.fTransitionTime = fTransitionTime;
    const float from = flipped ? 0 : 180, to = flipped ? 180 : 0;
    while (!timer.Idle()) {
        timer.Tick(Time::deltaTime());
        TurnGlassTo(from + (to - from) * timer.Factor());
        co_await NextFrame();
    }
    // Ends on exactly 0 or 180 degrees, whatever the last factor was.
    TurnGlassTo(to);
    // RunSand takes its direction from isFlipped, so this must change before sandRunning is set.
    isFlipped = flipped;
    canInput = true;
    ObjectSwitch::SetShown({At(sandTop, flipped), At(sandBottom, flipped)}, true);
    ObjectSwitch::SetShown({At(sandTop, !flipped), At(sandBottom, !flipped)}, false);
    ParticleSwitch::Play(At(sandDrain, flipped));
    co_await Seconds(0.5f);
    sandRunning = true;
}

void ARHourglassController::RunSand(float seconds) {
    // Flipped sand lowers fill and upright sand raises it; at 0.1 per second a full run takes ten
    // seconds.
    fill += (isFlipped ? -1 : 1) * fSandDrainSpeed * seconds;
    if (fill < 0 || fill > 1) {
        fill = fill < 0 ? 0 : 1;
        if (const ObjectRef drain = At(sandDrain, isFlipped))
            if (auto* particles = drain->GetComponent<ParticleSystem>()) particles->Stop();
        sandRunning = false;
    }
    // Drawn after the clamp, so no pile gets a negative scale.
    ScalePiles(isFlipped);
}

// With fill 0.4 and the glass flipped, the upper pile scales to 0.4 and the lower holds 0.6, which
// HeapScale turns into (0.9, 0.64, 0.9).
void ARHourglassController::ScalePiles(bool flipped) {
    Scale(At(sandBottom, flipped), HeapScale(flipped ? 1 - fill : fill));
    Scale(At(sandTop, false), Vector3(1 - fill));
    Scale(At(sandTop, true), Vector3(fill));
}

// The heap spreads fast up to a share of 0.3, then mostly rises. The two lines nearly meet there,
// at widths 0.81 and 0.825, and a full heap has scale 1 on each axis.
Vector3 ARHourglassController::HeapScale(float b) {
    if (b <= 0.3f) return {2.7f * b, 1.2f * b, 2.7f * b};
    return {0.25f * b + 0.75f, 0.9f * b + 0.1f, 0.25f * b + 0.75f};
}

void ARHourglassController::TurnGlassTo(float degrees) {
    if (glass) glass->transform().SetLocalEulerAngles(Vector3(glassAngles_.x, glassAngles_.y, degrees));
}
