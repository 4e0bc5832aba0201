#pragma once
// The rope's enabler: the first rope is built delay seconds after the page first
// runs; enabling it again after that builds the rope at once, and before it does
// nothing (so no second rope). Disabling clears the rope, then the controller.
#include "lessons/common/ControllerEnabler.h"
#include "platform/engine/FrameTask.h"

class ARRopeLoader final : public ControllerEnabler {
public:
    ARRopeLoader() : ControllerEnabler("RopeController") {}
    /// Seconds before the first rope.
    float delay = 1;
    /// True once the first delay has passed.
    bool loaded = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(engine::TypeBuilder<ARRopeLoader>& t) {
        t.Field("RopeScript", &ARRopeLoader::controller);
        PAGELUME_FIELDS(t, delay);
    }

private:
    engine::FrameTask FirstLoad();
    void BuildRope();
};
