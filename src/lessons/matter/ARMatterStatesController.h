#pragma once
// The states of water, one way per visit: ice melts at the first tap ("melting")
// and the water evaporates at the second ("evaporate"); each change takes three
// seconds with input closed, and the label names the state reached.
#include <string>

#include "lessons/common/InputGate.h"
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class ARMatterStatesController final : public TapAnywhereScript {
public:
    engine::Ref<engine::Animator> anim;
    ObjectRef stateTxt;
    ObjectRef touchRipple;
    /// "solid", "liquid" or "gas".
    std::string state = "solid";
    InputGate gate;

    void Awake() override;
    static void Describe(engine::TypeBuilder<ARMatterStatesController>& t) { PAGELUME_FIELDS(t, anim, stateTxt, touchRipple); }

protected:
    void OnTap() override;

private:
    engine::FrameTask Change(bool fromSolid);
};
