#pragma once
// A beam of light: when it first runs it builds a truncated cone on its object's
// mesh filter (the lower ring at height 0, the upper at height) and tints its
// own copy of the renderer's material lightColor.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/TypeBuilder.h"

class VolumetricLightCylinder final : public engine::Behaviour {
public:
    int sides = 24;
    float lowerBaseDiameter = 2;
    float higherBaseDiameter = 1;
    float height = 1;
    /// Ring centres in the horizontal plane, as (x, z).
    engine::Vector2 lowerBaseOffset{0, 0};
    engine::Vector2 higherBaseOffset{0, 0};
    engine::Color lightColor = engine::Color::FromRgba8(255, 255, 255, 100);

    void Start() override;
    static void Describe(engine::TypeBuilder<VolumetricLightCylinder>& t) {
        PAGELUME_FIELDS(t, sides, lowerBaseDiameter, higherBaseDiameter, height, lowerBaseOffset, higherBaseOffset,
                        lightColor);
    }
};
