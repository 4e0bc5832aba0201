#pragma once
// Glowing fish: taps switch their glow on and off (starting dark); over
// fTransitionTime the lights run to half intensity (or back to 0) and the glow
// materials' "_TintColor" alpha runs the same way. The ripple shows until the first tap.
#include <memory>
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "lessons/common/TransitionTimer.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"

class ARGlowFishController final : public TapAnywhereScript, public TransitionTimer {
public:
    std::vector<engine::Ref<engine::Light>> lights;
    std::vector<std::shared_ptr<engine::Material>> glowMaterials;
    ObjectRef TouchRipple;
    bool isGlowing = false;

    void Awake() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<ARGlowFishController>& t) {
        PAGELUME_FIELDS(t, lights, glowMaterials, TouchRipple, fTransitionTime);
    }

protected:
    void OnTap() override;

private:
    /// Sets the lights and materials for a glow amount from 0 (dark) to 0.5.
    void ApplyGlow(float amount);
};
