#pragma once
// Native dress of five countries: ToggleParts(country) dresses both figures and
// shows the country's flag; unknown countries change nothing.
#include <string>

#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class ARNativeDressController final : public engine::Behaviour {
public:
    /// The male and female figures and the flag holder, each with one child per country.
    ObjectRef maleHolder, femaleHolder, flagHolder;

    void ToggleParts(const std::string& country);
    static void Describe(engine::TypeBuilder<ARNativeDressController>& t) {
        PAGELUME_FIELDS(t, maleHolder, femaleHolder, flagHolder);
        PAGELUME_OPERATIONS(t, ToggleParts);
    }
};
