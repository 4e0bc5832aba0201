#pragma once
// A simple light: directional (along its object's forward) or point (from its
// position, fading out at its range), with a colour and an intensity.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Graphics.h"

namespace engine {

enum class LightType { Directional = 1, Point = 2 };

class Light : public Behaviour {
public:
    static void Describe(TypeBuilder<Light>& t);

    LightType type = LightType::Directional;
    /// The light's colour; intensity scales it.
    Color color = Color::White();
    float intensity = 1;
    float range = 10;

    /// The light as shaders see it.
    LightData Data() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
