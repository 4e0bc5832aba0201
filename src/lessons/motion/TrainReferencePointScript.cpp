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
    startZ_ = train->transform().localPosition().z;
    if (lengthLabel) labelOffset_ = lengthLabel->transform().position() - train->transform().position();
}

void TrainReferencePointScript::Update() {
    PointerTapScript::Update();
    Measure();
}

void TrainReferencePointScript::OnTapped(engine::SceneObject& hit) {
    if (&hit == train.get()) StartTask(Run(ended_));
}

engine::FrameTask TrainReferencePointScript::Run(bool reset) {
    co_await TriggerAndWait(trainAnim, reset ? "ResetTrain" : "StartTrain");
    ended_ = !reset;
}

void TrainReferencePointScript::Measure() {
    if (!train) return;
    const float d = train->transform().localPosition().z - startZ_;
    if (measuringLine && measuringLine->positionCount() > 0) measuringLine->SetPosition(0, engine::Vector3(0, 0, d));
    if (!lengthLabel) return;
    lengthLabel->transform().SetPosition(train->transform().position() + labelOffset_);
    Billboard::FaceViewer(lengthLabel.get(), LessonTap::FirstCamera());
    LessonLabel::SetText(lengthLabel.get(), std::to_string(std::lrint(d)) + "0 cm");
}
