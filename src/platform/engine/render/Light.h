#pragma once
// A simple light: directional (along its object's forward) or point (from its
// position, fading out at its range), with a colour and an intensity. A
// directional light may cast shadows (the first such light of a camera's view).
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Graphics.h"

namespace engine {

enum class LightType { Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Behaviour {
public:
    static void Describe(TypeBuilder<Light>& t);

    LightType type = LightType::Directional;
    /// The light's colour; intensity scales it.
    Color color = Color::White();
    float intensity = 1;
    float range = 10;
    /// Shadows of the renderers that cast them (directional lights only).
    LightShadows shadows = LightShadows::None;
    /// How dark a shadow is: 0 none .. 1 only the ambient light.
    float shadowStrength = 1;

    /// The light as shaders see it.
    LightData Data() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
