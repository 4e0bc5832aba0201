#pragma once
// An hourglass: a tap turns the glass over (input rests while it turns); once it
// stands, its drain plays and after half a second the sand runs from the upper
// pile into the lower one, whose heap grows with the fallen sand. Each
// orientation has its own piles and drain: index 0 upright, 1 flipped.
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"

class ARHourglassController final : public engine::Behaviour {
public:
    /// The glass, turned about its local z axis.
    ObjectRef glass;
    std::vector<ObjectRef> sandTop, sandBottom, sandDrain;
    ObjectRef prtclTouch, labelDir;
    float fTransitionTime = 1;
    /// Share of the sand that falls per second.
    float fSandDrainSpeed = 0.1f;

    bool isFlipped = false;
    /// 1 - fill of the sand lies in the upright glass's upper pile.
    float fill = 1;
    bool canInput = true;
    bool sandRunning = false;

    void Awake() override;
    void Update() override;

    /// The scale of a receiving pile holding the share b (0..1) of the sand.
    static engine::Vector3 HeapScale(float b);

    static void Describe(engine::TypeBuilder<ARHourglassController>& t) {
        PAGELUME_FIELDS(t, glass, sandTop, sandBottom, sandDrain, prtclTouch, labelDir, fTransitionTime, fSandDrainSpeed);
    }

private:
    void Flip();
    engine::FrameTask Turn(bool flipped);
    void RunSand(float seconds);
    /// Sizes the piles of an orientation for the current fill.
    void ScalePiles(bool flipped);
    /// Sets the glass's local z angle, its other angles as they were when created.
    void TurnGlassTo(float degrees);
    engine::TaskRef turning_;
    engine::Vector3 glassAngles_{0, 0, 0};
};
