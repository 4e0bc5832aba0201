#pragma once
// Go, grow and glow foods: ToggleGroup(i) shows food group i growing from nothing
// and names its foods on the label, which faces the viewer. Group 0 shows first.
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TransitionTimer.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Camera.h"

class ARGoGrowGlowController final : public engine::Behaviour, public TransitionTimer {
public:
    std::vector<ObjectRef> foodGroups;
    ObjectRef txtLabel;
    int group = 0;
    engine::Camera* mainCam = nullptr;

    /// i = 0..2; other indices change nothing.
    void ToggleGroup(int i);
    void Awake() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<ARGoGrowGlowController>& t) {
        PAGELUME_FIELDS(t, foodGroups, txtLabel, fTransitionTime);
        PAGELUME_OPERATIONS(t, ToggleGroup);
    }
};
