/*
 * Holds a fading glow colour that GlowController reads when it records its draws. StartGlow and
 * StopGlow pick the target and enable the component, and Update disables it again on arrival.
 */
#include "ar/GlowObjectCmd.h"

#include "ar/GlowController.h"
#include "ar/GlowFade.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

void GlowObjectCmd::Describe(engine::TypeBuilder<GlowObjectCmd>& t) {
    t.Field("enabled", &GlowObjectCmd::enabled);
    PAGELUME_FIELDS(t, GlowColor, LerpFactor);
    PAGELUME_OPERATIONS(t, StartGlow, StopGlow);
}

void GlowObjectCmd::StartGlow() {
    _targetColor = GlowColor;
    SetEnabled(true);
}

void GlowObjectCmd::StopGlow() {
    _targetColor = engine::Color::Black();
    SetEnabled(true);
}

void GlowObjectCmd::Start() {
    for (engine::Renderer* renderer : sceneObject().GetComponentsInChildren<engine::Renderer>())
        Renderers.emplace_back(renderer);
    GlowController::RegisterObject(this);
}

void GlowObjectCmd::Update() {
    // Both colours start out equal, so without a StartGlow the first Update already disables the
    // component. The settled colour stays readable while it is disabled.
    if (StepGlowFade(_currentColor, _targetColor, engine::Time::deltaTime() * LerpFactor)) SetEnabled(false);
}
