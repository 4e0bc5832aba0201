#pragma once
// A maze: the touch ripple invites a tap, which shows the way out as the path ripple.
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"

class ARMazeController final : public TapAnywhereScript {
public:
    engine::Ref<engine::ParticleSystem> touchRipple, pathRipple;

    void Awake() override { SwitchRipples(false); }
    static void Describe(engine::TypeBuilder<ARMazeController>& t) { PAGELUME_FIELDS(t, touchRipple, pathRipple); }

protected:
    void OnTap() override { SwitchRipples(true); }

private:
    void SwitchRipples(bool showPath) {
        if (touchRipple) showPath ? touchRipple->Stop() : touchRipple->Play();
        if (pathRipple) showPath ? pathRipple->Play() : pathRipple->Stop();
    }
};
