#pragma once
// Sound reaching an ear: each tap sends a new wave of sound particles; when they
// enter the ear's trigger volume the eardrum vibrates.
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/particles/ParticleSystem.h"

class SoundWavesEars final : public TapAnywhereScript {
public:
    engine::Ref<engine::ParticleSystem> soundWaves;
    engine::Ref<engine::Animator> earAnim;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<SoundWavesEars>& t) { PAGELUME_FIELDS(t, soundWaves, earAnim); }

protected:
    void OnTap() override;
};
