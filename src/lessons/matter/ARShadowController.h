#pragma once
// The length of shadows: a horizontal drag turns the sun about the pivot's local
// z axis; the sun stays within 50 degrees of overhead (a turn into the range
// between 50 and 310 lands on the nearer of the two).
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class ARShadowController final : public engine::Behaviour {
public:
    ObjectRef sunPivot;
    /// Degrees per pixel of horizontal movement.
    float moveMultiplier = 0.2f;

    void Update() override;

    /// The sun angle a turn to z degrees gives: wrapped into 0..360, then kept
    /// out of the range between 50 and 310.
    static float Allowed(float z);

    static void Describe(engine::TypeBuilder<ARShadowController>& t) { PAGELUME_FIELDS(t, sunPivot, moveMultiplier); }
};
