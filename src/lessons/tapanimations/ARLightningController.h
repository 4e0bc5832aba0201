#pragma once
// Lightning: a tap flashes the lightning effect and plays one of the thunder
// sounds, picked at random, on an additive channel.
#include <string>
#include <vector>

#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"

class ARLightningController final : public TapAnywhereScript {
public:
    engine::Ref<engine::ParticleSystem> lightning;
    /// Names of the thunder clips.
    std::vector<std::string> SoundFiles;

    static void Describe(engine::TypeBuilder<ARLightningController>& t) { PAGELUME_FIELDS(t, lightning, SoundFiles); }

protected:
    void OnTap() override;
};
