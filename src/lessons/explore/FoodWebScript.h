#pragma once
// An organism of the food web: tapping it (when not in focus) takes the focus from
// the other organisms under the same parent, shows its text facing the viewer,
// enlarges it to 1.4 times its size and plays its arrows. Losing the focus undoes that.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/ScaleApproach.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Camera.h"

class FoodWebScript final : public engine::Behaviour {
public:
    /// The organism's text and its arrows (a particle effect).
    ObjectRef descText, arrows;
    bool focused = false;
    engine::Vector3 baseScale{1};
    engine::Camera* mainCam = nullptr;

    void BecomeUnfocused();
    /// Keeps its base scale; the text hidden.
    void Awake() override;
    void OnMouseDown() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<FoodWebScript>& t) {
        PAGELUME_FIELDS(t, descText, arrows);
        PAGELUME_OPERATIONS(t, BecomeUnfocused);
    }

private:
    ScaleApproach scale_{engine::Vector3(1), 0.1f, 0.00001f};
};
