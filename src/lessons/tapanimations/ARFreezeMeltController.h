#pragma once
// Freezing and melting water: every accepted tap plays the simulation and flips
// the frozen flag; after a freezing tap input closes for 13 seconds, after a
// melting tap it stays open.
#include "lessons/common/InputGate.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class ARFreezeMeltController final : public TapAnywhereScript {
public:
    engine::Ref<engine::Animator> anim;
    bool isFrozen = false;
    InputGate gate;

    void Update() override;
    static void Describe(engine::TypeBuilder<ARFreezeMeltController>& t) { PAGELUME_FIELDS(t, anim); }

protected:
    void OnTap() override;
};
