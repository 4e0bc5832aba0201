#pragma once
// Makes its body fall toward the local down of its parent (the page) rather than
// world down: every physics step an acceleration of 9.81 / gravityDiminisher
// along (inverse local rotation x world down), in the body's own frame.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class ApplyRelativeGravity final : public engine::Behaviour {
public:
    /// Divides the pull (default 1; zero or less counts as 1).
    float gravityDiminisher = 1;

    void FixedUpdate() override;
    static void Describe(engine::TypeBuilder<ApplyRelativeGravity>& t) { PAGELUME_FIELDS(t, gravityDiminisher); }
};
