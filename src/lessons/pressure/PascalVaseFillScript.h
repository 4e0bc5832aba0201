#pragma once
// The faucet's stream: every particle that enters the water surface's trigger
// raises the level (the fill amount falls and the surface collider rises) by
// speed x frame time, a third of that in the vase's narrow parts (fill amount
// 0.4..1.2 or -0.8..-0.1); the entered particles vanish.
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"

class PascalVaseFillScript final : public engine::Behaviour {
public:
    float speed = 1;
    engine::Ref<engine::Renderer> pascalVaseLiquid;
    /// Its own first child; its own particle effect.
    engine::Ref<engine::Transform> waterSurfaceCollider;
    engine::Ref<engine::ParticleSystem> ps;

    void Awake() override;
    void OnParticleTrigger() override;
    static void Describe(engine::TypeBuilder<PascalVaseFillScript>& t) { PAGELUME_FIELDS(t, speed, pascalVaseLiquid); }

    /// The rise per second at this fill amount.
    float RiseSpeed(float fillAmount) const;
};
