#pragma once
// An object that may glow through the main camera's glow controller: its glow
// colour fades in on StartGlow and out to black on StopGlow.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Renderer.h"

class GlowObjectCmd final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<GlowObjectCmd>& t);

    /// Editor-set: the colour it glows in.
    engine::Color GlowColor = engine::Color::White();
    /// Editor-set: how fast the colour follows its target (per second).
    float LerpFactor = 10;
    /// The renderers of the object and its active descendants, taken when it first runs.
    std::vector<engine::Ref<engine::Renderer>> Renderers;

    /// The glow colour drawn this frame.
    engine::Color CurrentColor() const { return _currentColor; }

    /// Fades the glow in.
    void StartGlow();
    /// Fades the glow out (towards black, which adds nothing).
    void StopGlow();

    void Start() override;
    void Update() override;

private:
    engine::Color _currentColor = engine::Color::Clear();
    engine::Color _targetColor = engine::Color::Clear();
};
