/*
 * Drives two opposing scales and the boiling from changeAmount, which Heated raises while the fire
 * burns.
 */
#include "lessons/matter/ARMeltingButterController.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

void ScaleTo(const ObjectRef& object, float scale) {
    if (object) object->transform().SetLocalScale(Vector3(scale));
}

}  // namespace

void ARMeltingButterController::Awake() {
    ScaleTo(solid, 1);
    ScaleTo(liquid, 0);
    SetBoiling(false);
}

void ARMeltingButterController::Heated(float seconds) {
    // Past this wait, half of meltDelay gives 0.5: the solid scales to 0.5 and the liquid to 0.8.
    if (heatTimer <= 3) return;
    // A zero melting time melts it at once rather than dividing by zero.
    changeAmount = meltDelay > 0 ? std::min(1.0f, changeAmount + seconds / meltDelay) : 1.0f;
    // The amount stays at 1 after cooling, so further heat past the wait starts the boiling again.
    if (changeAmount >= 1) SetBoiling(true);
    ScaleTo(solid, 1 - changeAmount);
    ScaleTo(liquid, changeAmount + 0.3f);
}

void ARMeltingButterController::SetBoiling(bool on) {
    if (auto* effect = boilingEffect ? boilingEffect->GetComponent<ParticleSystem>() : nullptr)
        effect->settings.emissionEnabled = on;
}
