#pragma once
// A plant growing in steps: each of the first four pointer presses anywhere shows the next step.
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class plants_Grow final : public engine::Behaviour {
public:
    ObjectRef step2, step3, step4, step5;
    int presses = 0;

    void Update() override;
    static void Describe(engine::TypeBuilder<plants_Grow>& t) { PAGELUME_FIELDS(t, step2, step3, step4, step5); }
};
