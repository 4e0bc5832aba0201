#pragma once
// Connected vessels filled from a faucet: tapping the faucet (the script's own
// object) opens or closes the stream; once the vase is full (fill amount -0.75 or
// less) the stream stops and a reset text shows, and the next tap anywhere empties
// the vase to its starting level.
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"

class PascalVaseScript final : public engine::Behaviour {
public:
    /// Its material's "_FillAmount" shows the level (smaller is fuller).
    engine::Ref<engine::Renderer> pascalVaseLiquid;
    ObjectRef touchRipple;
    engine::Ref<engine::ParticleSystem> runningWater;
    ObjectRef resetText;
    ObjectRef waterSurfaceCollider;
    bool isVaseFull = false;
    bool isFaucetOpen = false;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<PascalVaseScript>& t) {
        PAGELUME_FIELDS(t, pascalVaseLiquid, touchRipple, runningWater, resetText, waterSurfaceCollider);
    }

private:
    void ToggleFaucet();
    void Reset();

    float startFillAmount_ = 0;
    engine::Vector3 startColliderPosition_{0};
};
