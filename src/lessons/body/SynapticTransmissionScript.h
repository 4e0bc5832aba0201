#pragma once
// A synapse: a tap while it rests sends one action potential across it.
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class SynapticTransmissionScript final : public TapAnywhereScript {
public:
    engine::Ref<engine::Animator> anim;

    static void Describe(engine::TypeBuilder<SynapticTransmissionScript>& t) { PAGELUME_FIELDS(t, anim); }

protected:
    void OnTap() override;
};
