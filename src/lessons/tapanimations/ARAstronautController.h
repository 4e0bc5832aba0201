#pragma once
// An astronaut: taps switch between walking (the start) and floating; floating
// plays the narration. The touch particles invite the first tap.
#include <memory>

#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/particles/ParticleSystem.h"

class ARAstronautController final : public TapAnywhereScript {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ParticleSystem> touchPrtcl;
    std::shared_ptr<engine::AudioClip> soundClip;
    bool isFloating = false;

    static void Describe(engine::TypeBuilder<ARAstronautController>& t) { PAGELUME_FIELDS(t, anim, touchPrtcl, soundClip); }

protected:
    void OnTap() override;
};
