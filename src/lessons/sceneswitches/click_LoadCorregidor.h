#pragma once
// Corregidor: "trigger1" opens the second map with its narration; "trigger2" closes it and shows the picture.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class click_LoadCorregidor final : public PointerTapScript {
public:
    ObjectRef audioholder, map1, map2, ripple, image1;

    static void Describe(engine::TypeBuilder<click_LoadCorregidor>& t) { PAGELUME_FIELDS(t, audioholder, map1, map2, ripple, image1); }

protected:
    void OnTapped(engine::SceneObject& hit) override {
        if (hit.name == "trigger1") {
            ObjectSwitch::SetShown({audioholder, map2}, true);
            ObjectSwitch::SetShown({map1, ripple}, false);
        } else if (hit.name == "trigger2") {
            ObjectSwitch::SetShown(map2, false);
            ObjectSwitch::SetShown(image1, true);
        }
    }
};
