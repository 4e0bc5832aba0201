#pragma once
// Colours its object's material when it first runs: "_Color" becomes color, or a
// random bright colour (hue 0..1, saturation 0.5..0.75, value 1) with randonColor.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/TypeBuilder.h"

class ChangeMatColorOnEnable final : public engine::Behaviour {
public:
    bool randonColor = false;
    bool changeColorOnStart = true;
    engine::Color color = engine::Color::White();

    void Start() override;
    static void Describe(engine::TypeBuilder<ChangeMatColorOnEnable>& t) {
        PAGELUME_FIELDS(t, randonColor, changeColorOnStart, color);
    }
};
