/*
 * Start records where the train and label rest, and Measure works out each frame's line and label
 * from those positions, so no error builds up. Taps reach Run, which plays the animation and keeps
 * ended_ for the next tap.
 */
#include "lessons/motion/TrainReferencePointScript.h"

#include <cmath>
#include <string>

#include "lessons/common/AnimationWait.h"
#include "lessons/common/Billboard.h"
#include "lessons/common/LessonLabel.h"
#include "lessons/common/LessonTap.h"
#include "platform/engine/Transform.h"

void TrainReferencePointScript::Start() {
    if (!train) return;
    trainStart_ = train->transform().localPosition();
    if (lengthLabel) labelStart_ = lengthLabel->transform().localPosition();
}

void TrainReferencePointScript::Update() {
    PointerTapScript::Update();
    Measure();
}

void TrainReferencePointScript::OnTapped(engine::SceneObject& hit) {
    // The flag is passed by value, so the task keeps the choice made at the tap.
    if (&hit == train.get()) StartTask(Run(ended_));
}

engine::FrameTask TrainReferencePointScript::Run(bool reset) {
    co_await TriggerAndWait(trainAnim, reset ? "ResetTrain" : "StartTrain");
    // Changes only after the wait, so a tap before then still picks the same trigger.
    ended_ = !reset;
}

void TrainReferencePointScript::Measure() {
    if (!train) return;
    const engine::Vector3 travelled = train->transform().localPosition() - trainStart_;
    const float d = travelled.z;
    // Point 0 must exist before it can be set.
    if (measuringLine && measuringLine->positionCount() > 0) measuringLine->SetPosition(0, engine::Vector3(0, 0, d));
    if (!lengthLabel) return;
    // Moved in the page's space (label and train stand on the same page), so it
    // keeps to the train however the page is held.
    lengthLabel->transform().SetLocalPosition(labelStart_ + travelled);
    Billboard::FaceViewer(lengthLabel.get(), LessonTap::FirstCamera());
    // One unit reads as ten centimetres: d = 2.4 rounds to 2 and shows "20 cm".
    LessonLabel::SetText(lengthLabel.get(), std::to_string(std::lrint(d)) + "0 cm");
}
