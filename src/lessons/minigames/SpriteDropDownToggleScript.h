#pragma once
// A drop-down panel among siblings: a tap on a closed panel closes its siblings
// (the message "ToggleToHidden") and slides it open, growing toward scaleValue; a
// second tap, or a sibling opening, slides it closed again.
#include "lessons/common/ScaleApproach.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class SpriteDropDownToggleScript final : public engine::Behaviour {
public:
    float scaleValue = 1.5f;
    bool isOpen = false;

    void Awake() override;
    void Update() override;
    void OnMouseDown() override;
    void ToggleToHidden();
    static void Describe(engine::TypeBuilder<SpriteDropDownToggleScript>& t) {
        PAGELUME_FIELDS(t, scaleValue);
        PAGELUME_OPERATIONS(t, ToggleToHidden);
    }

private:
    engine::Vector3 closedScale_{1};
    ScaleApproach slide_{.share = 0.2f, .within = 0.001f};
};
