#pragma once
// Melting butter: a tap lights the fire (with its narration) or puts it out;
// after three seconds of heat the solid butter shrinks as the liquid grows over
// meltDelay seconds, and the liquid boils once all has melted. Putting out the
// fire stops the boiling; what has melted stays.
#include "lessons/common/HeatToggleScript.h"
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/TypeBuilder.h"

class ARMeltingButterController final : public HeatToggleScript {
public:
    ObjectRef solid, liquid;
    /// The boiling effect, emitting once all has melted.
    ObjectRef boilingEffect;
    /// Seconds for the whole butter to melt.
    float meltDelay = 5;
    /// 0 (solid) .. 1 (melted).
    float changeAmount = 0;

    ARMeltingButterController() : HeatToggleScript("Solid2Liquid_dialogue") {}
    void Awake() override;
    static void Describe(engine::TypeBuilder<ARMeltingButterController>& t) {
        PAGELUME_FIELDS(t, anim, solid, liquid, boilingEffect, meltDelay);
    }

protected:
    void Heated(float seconds) override;
    void Cooled() override { SetBoiling(false); }

private:
    void SetBoiling(bool on);
};
