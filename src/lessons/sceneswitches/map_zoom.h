#pragma once
// Zooming into the map: "PhMap" gives way to the capital region's map, "NcrMap" to its closer view.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class map_zoom final : public PointerTapScript {
public:
    ObjectRef PhMap, NcrMap, NcrMap2, TouchRipple, textmesh;

    static void Describe(engine::TypeBuilder<map_zoom>& t) { PAGELUME_FIELDS(t, PhMap, NcrMap, NcrMap2, TouchRipple, textmesh); }

protected:
    void OnTapped(engine::SceneObject& hit) override {
        if (hit.name == "PhMap") {
            ObjectSwitch::SetShown({PhMap, TouchRipple, textmesh}, false);
            ObjectSwitch::SetShown(NcrMap, true);
        } else if (hit.name == "NcrMap") {
            ObjectSwitch::SetShown(NcrMap, false);
            ObjectSwitch::SetShown(NcrMap2, true);
        }
    }
};
