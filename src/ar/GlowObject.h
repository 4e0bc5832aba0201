#pragma once
// An object that glows while the pointer is over its collider, by fading the
// "_GlowColor" of its own material instances (drawn by a glow pre-pass camera).
// Between fades it rests rather than disabling itself: a disabled component would
// not hear the pointer come back.
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderer.h"

class GlowObject final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<GlowObject>& t);

    /// Editor-set: the colour it glows in.
    engine::Color GlowColor = engine::Color::White();
    /// Editor-set: how fast the colour follows its target (per second).
    float LerpFactor = 10;
    /// Its renderers and their own material instances, taken when it first runs.
    std::vector<engine::Ref<engine::Renderer>> Renderers;
    std::vector<std::shared_ptr<engine::Material>> _materials;

    engine::Color CurrentColor() const { return _currentColor; }
    /// True while the colour is on its way to its target.
    bool IsFading() const { return fading_; }

    void Start() override;
    void Update() override;
    void OnMouseEnter() override;
    void OnMouseExit() override;

private:
    engine::Color _currentColor = engine::Color::Clear();
    engine::Color _targetColor = engine::Color::Clear();
    bool fading_ = false;
};
