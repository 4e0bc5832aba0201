#pragma once
// Boiling water: a tap lights the fire (with its narration) or puts it out; after
// a while of heat the water evaporates and its surface sinks.
#include "lessons/common/HeatToggleScript.h"
#include "platform/engine/TypeBuilder.h"

class ARBoilController final : public EvaporatingWater {
public:
    ARBoilController() : EvaporatingWater("WaterBoil_dialogue") {}
    static void Describe(engine::TypeBuilder<ARBoilController>& t) {
        PAGELUME_FIELDS(t, anim, waterSurface, evapDelay, evapSpeed);
    }
};
