#pragma once
// An eye part's marker: keeps its focus offset, the editor-set position with the
// rotation made from the editor-set Euler angles.
#include "lessons/explore/RotAndPos.h"
#include "platform/engine/Behaviour.h"

class EyePartIndicatorScript final : public engine::Behaviour {
public:
    /// Editor-set: where the view focuses on this part, and its Euler angles (degrees).
    engine::Vector3 focusPosition{0}, focusEulerAngles{0};
    /// The focus offset, made when created.
    RotAndPos focus;

    void Awake() override { focus = {focusPosition, engine::QuaternionFromEuler(focusEulerAngles)}; }
    static void Describe(engine::TypeBuilder<EyePartIndicatorScript>& t) {
        PAGELUME_FIELDS(t, focusPosition, focusEulerAngles);
    }
};
