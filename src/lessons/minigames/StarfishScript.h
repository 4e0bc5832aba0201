#pragma once
// Regrowing a starfish's arm: the touch ripple invites a tap; a tap on the page
// stops it and plays the regrowth again from the start: every stage's blend shape
// at 100, then from the last stage to the first each falls by 2.5 a frame to
// just below 0, one after another.
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"

class StarfishScript final : public TouchRayScript {
public:
    engine::Ref<engine::SkinnedMeshRenderer> starfish;
    engine::Ref<engine::ParticleSystem> touchRipple;

    void Start() override;
    static void Describe(engine::TypeBuilder<StarfishScript>& t) { PAGELUME_FIELDS(t, starfish, touchRipple); }

protected:
    void OnTapped(engine::SceneObject& hit) override;

private:
    engine::FrameTask Regrow();
    engine::TaskRef regrowth_;
};
