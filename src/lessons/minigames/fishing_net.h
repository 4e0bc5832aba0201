#pragma once
// Two fishing nets taking turns: tapping "col1" shows net1 and hides net2 (and
// offers "col2"), tapping "col2" the reverse.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class fishing_net final : public PointerTapScript {
public:
    ObjectRef net1, net2, col1, col2;

    static void Describe(engine::TypeBuilder<fishing_net>& t) { PAGELUME_FIELDS(t, net1, net2, col1, col2); }

protected:
    void OnTapped(engine::SceneObject& hit) override {
        const bool first = hit.name == "col1";
        if (!first && hit.name != "col2") return;
        ObjectSwitch::SetShown({net1, col2}, first);
        ObjectSwitch::SetShown({net2, col1}, !first);
    }
};
