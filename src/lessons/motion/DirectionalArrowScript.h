#pragma once
// An arrow head that runs along a smooth path again and again, leaving tail marks
// that fade away behind it. The path goes through the children of points: each
// child is an anchor whose handles lie 0.1 to its left and right (turned with
// it); between two anchors a cubic Bézier curve is sampled at
// noOfPointsPerCurve + 2 points. A point equal to the one before it is skipped.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"

class DirectionalArrowScript final : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> points;
    engine::Ref<engine::SceneObject> arrowHead;
    engine::Ref<engine::SceneObject> arrowTail;
    float arrowHeadSizeMultiplier = 1;
    int noOfPointsPerCurve = 2;
    engine::Color arrowHeadColor = engine::Color::White();
    engine::Color arrowTailColor = engine::Color::White();
    float speed = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { StopAllTasks(); }
    static void Describe(engine::TypeBuilder<DirectionalArrowScript>& t) {
        PAGELUME_FIELDS(t, points, arrowHead, arrowTail, arrowHeadSizeMultiplier, noOfPointsPerCurve, arrowHeadColor,
                        arrowTailColor, speed);
    }

    /// The sampled path, in the space of points.
    const std::vector<engine::Vector3>& path() const { return path_; }

private:
    void SamplePath();
    engine::Vector3 PathPoint(std::size_t index) const;
    engine::FrameTask Follow();
    void SpawnTailMark();
    engine::FrameTask FadeTailMark(engine::Ref<engine::SceneObject> mark);
    float ExperienceScale() const;

    std::vector<engine::Vector3> path_;
    engine::Ref<engine::SceneObject> tails_;
};
