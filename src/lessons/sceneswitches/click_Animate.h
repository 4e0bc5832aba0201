/*
 * Reveals a fixed group of objects when one named trigger is tapped.
 */
#pragma once
// Sea animals: tapping "pointer_trigger" shows the four animals.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class click_Animate final : public PointerTapScript {
public:
    ObjectRef alimango, dilis, hipon, tawilis;

    static void Describe(engine::TypeBuilder<click_Animate>& t) { PAGELUME_FIELDS(t, alimango, dilis, hipon, tawilis); }

protected:
    void OnTapped(engine::SceneObject& hit) override {
        // Nothing here hides them again, so another tap only asks for the same state.
        if (hit.name == "pointer_trigger") ObjectSwitch::SetShown({alimango, dilis, hipon, tawilis}, true);
    }
};
