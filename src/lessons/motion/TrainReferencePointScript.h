#pragma once
// Measuring how far a train went: a tap on the train starts it ("StartTrain") or,
// once it has ended, sets it back ("ResetTrain"). Every frame the measuring line
// runs from the start to the train, and the length label rides along with the
// train, faces the camera and reads the distance d (local z travelled, rounded
// half to even) followed by "0 cm".
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/LineRenderer.h"

class TrainReferencePointScript final : public PointerTapScript {
public:
    engine::Ref<engine::SceneObject> train;
    engine::Ref<engine::Animator> trainAnim;
    engine::Ref<engine::SceneObject> lengthLabel;
    engine::Ref<engine::LineRenderer> measuringLine;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<TrainReferencePointScript>& t) {
        PAGELUME_FIELDS(t, train, trainAnim, lengthLabel, measuringLine);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;

private:
    engine::FrameTask Run(bool reset);
    void Measure();
    bool ended_ = false;
    engine::Vector3 trainStart_{0};
    engine::Vector3 labelStart_{0};
};
