/*
 * Fades lights and materials between dark and half strength: a tap flips the direction and
 * restarts the inherited timer, which Update follows until it is idle.
 */
#include "lessons/tapanimations/ARGlowFishController.h"

#include "platform/engine/Time.h"

void ARGlowFishController::Awake() {
    // Ends the timer first, so no fade runs before a tap.
    Finish();
    ApplyGlow(0);
}

void ARGlowFishController::Update() {
    TapAnywhereScript::Update();
    if (Idle()) return;
    Tick(engine::Time::deltaTime());
    const float t = Factor();
    // At factor 0.75 this gives 0.375 while fading in and 0.125 while fading out.
    ApplyGlow(0.5f * (isGlowing ? t : 1 - t));
}

void ARGlowFishController::OnTap() {
    ObjectSwitch::SetShown(TouchRipple, false);
    isGlowing = !isGlowing;
    Restart();
}

void ARGlowFishController::ApplyGlow(float amount) {
    for (const auto& light : lights)
        if (light) light->intensity = amount;
    for (const auto& material : glowMaterials)
        if (material) material->SetColor("_TintColor", engine::Color(1, 1, 0.5f, amount));
}
