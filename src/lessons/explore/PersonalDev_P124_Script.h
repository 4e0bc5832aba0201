#pragma once
// Aristotle's persuasive appeals: every object ripples to invite a tap; a tap stops
// the ripples and focus effects, and "ethos", "pathos" or "logos" light their focus
// effect and describe the appeal.
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class PersonalDev_P124_Script final : public TouchRayScript {
public:
    ObjectRef txtDesc;
    /// Each object's touch ripple, and the focus effects of ethos, pathos and logos.
    std::vector<ObjectRef> touchRipples, focusEffects;

    /// The instruction and the ripples.
    void Start() override;
    static void Describe(engine::TypeBuilder<PersonalDev_P124_Script>& t) {
        PAGELUME_FIELDS(t, txtDesc, touchRipples, focusEffects);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;
};
