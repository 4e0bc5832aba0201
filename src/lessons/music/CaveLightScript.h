#pragma once
// A dark cave: a narration invites the learner in; the first tap lights the cave
// up, shows what it holds and tells about it.
#include <memory>
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "lessons/common/TransitionTimer.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Light.h"

class CaveLightScript final : public TapAnywhereScript {
public:
    /// What the light shows.
    ObjectRef toggleObj;
    engine::Ref<engine::ParticleSystem> touchRipple;
    /// The invitation, then the narration of the lit cave.
    std::vector<std::shared_ptr<engine::AudioClip>> audioDir;
    engine::Ref<engine::Light> caveLight;
    /// Seconds the light takes to reach its full intensity.
    float fTransTime = 1;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<CaveLightScript>& t) {
        PAGELUME_FIELDS(t, toggleObj, touchRipple, audioDir, caveLight, fTransTime);
    }

protected:
    void OnTap() override;

private:
    engine::FrameTask Invite();

    bool lit_ = false;
    engine::TaskRef invitation_;
    TransitionTimer light_;
};
