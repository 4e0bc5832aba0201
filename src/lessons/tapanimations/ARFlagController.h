#pragma once
// A flag in the wind: taps switch the wind on and off, starting calm.
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/physics/Cloth.h"

class ARFlagController final : public TapAnywhereScript {
public:
    engine::Ref<engine::Cloth> cloth;
    engine::Vector3 windDirection{0}, windTurbulence{0};
    bool isWindy = false;

    static void Describe(engine::TypeBuilder<ARFlagController>& t) { PAGELUME_FIELDS(t, cloth, windDirection, windTurbulence); }

protected:
    void OnTap() override {
        isWindy = !isWindy;
        if (!cloth) return;
        cloth->externalAcceleration = isWindy ? windDirection : engine::Vector3(0);
        cloth->randomAcceleration = isWindy ? windTurbulence : engine::Vector3(0);
    }
};
