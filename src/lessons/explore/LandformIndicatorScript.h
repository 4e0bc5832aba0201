#pragma once
// A landform's marker: carries the landform's name and description and turns each
// frame to look at the camera's horizontal position at its own height.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class LandformIndicatorScript final : public engine::Behaviour {
public:
    std::string landformName, landformDesc;

    void Update() override;
    static void Describe(engine::TypeBuilder<LandformIndicatorScript>& t) { PAGELUME_FIELDS(t, landformName, landformDesc); }
};
