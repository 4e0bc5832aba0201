#pragma once
// The valley fault: tapping "map1" shows the fault's map and its text.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class valley_fault final : public PointerTapScript {
public:
    ObjectRef map2, textobject;

    static void Describe(engine::TypeBuilder<valley_fault>& t) { PAGELUME_FIELDS(t, map2, textobject); }

protected:
    void OnTapped(engine::SceneObject& hit) override {
        if (hit.name == "map1") ObjectSwitch::SetShown({map2, textobject}, true);
    }
};
