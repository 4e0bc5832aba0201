/*
 * Fades a glow colour as the pointer comes and goes, and writes it into the object's materials.
 * The mouse callbacks only set a target and raise the fading flag; Update does the stepping and
 * writing until the target is reached.
 */
#include "ar/GlowObject.h"

#include "ar/GlowFade.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

void GlowObject::Describe(engine::TypeBuilder<GlowObject>& t) {
    t.Field("enabled", &GlowObject::enabled);
    PAGELUME_FIELDS(t, GlowColor, LerpFactor);
}

void GlowObject::Start() {
    for (engine::Renderer* renderer : sceneObject().GetComponentsInChildren<engine::Renderer>()) {
        Renderers.emplace_back(renderer);
        for (const auto& material : renderer->materials()) _materials.push_back(material);
    }
}

void GlowObject::OnMouseEnter() {
    _targetColor = GlowColor;
    fading_ = true;
}

void GlowObject::OnMouseExit() {
    _targetColor = engine::Color::Black();
    fading_ = true;
}

void GlowObject::Update() {
    if (!fading_) return;
    const bool reached = StepGlowFade(_currentColor, _targetColor, engine::Time::deltaTime() * LerpFactor);
    for (const auto& material : _materials)
        if (material) material->SetColor("_GlowColor", _currentColor);
    // Cleared only after the exact target colour has been written, so the materials rest on the
    // final value.
    fading_ = !reached;
}
