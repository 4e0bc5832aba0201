#pragma once
// A magnet dragged over scattered nails: a finger on the page sets the magnet
// down where it points and it pulls every nail within attractDistance; lifting
// the finger raises the magnet and lets the nails go. A nail that falls off the
// table is dropped again from above, so the field refills itself. Run by
// ARMagnetLoader, which turns gravity toward the page.
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Camera.h"

class ARMagnetController final : public engine::Behaviour {
public:
    ObjectRef magnet;
    float magnetStrength = 1;
    float attractDistance = 0.5f;
    /// The nails, each with a rigid body.
    std::vector<ObjectRef> nailSet;
    /// Nails drop at x and z within -scatterRange..scatterRange.
    float scatterRange = 0.5f;
    bool isAttracting = false;
    /// The script camera (the first enabled camera when it was created).
    engine::Ref<engine::Camera> mainCam;

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<ARMagnetController>& t) {
        PAGELUME_FIELDS(t, magnet, magnetStrength, attractDistance, nailSet, scatterRange, isAttracting);
    }

private:
    engine::FrameTask ScatterAfterASecond();
    void FollowTouch();
    /// Sets the magnet down where the touch ray meets the page.
    void PlaceMagnet(engine::Vector2 screenPoint);
    void Attract();
    void Scatter(engine::SceneObject& nail) const;
    /// The first finger went down on the page (not on a screen button).
    bool followingTouch_ = false;
};
