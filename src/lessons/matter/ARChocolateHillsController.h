#pragma once
// The hills in the dry season: a tap anywhere turns the green hills brown over
// tDuration seconds ("_Blend" 0 to 1, "_Tint" from green to brown), the next tap
// turns them green again. Taps during a change are ignored.
#include <memory>

#include "lessons/common/TapScripts.h"
#include "lessons/common/TransitionTimer.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Material.h"

class ARChocolateHillsController final : public TapAnywhereScript {
public:
    std::shared_ptr<engine::Material> hillMaterial;
    float tDuration = 2;
    bool isBrown = false;

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<ARChocolateHillsController>& t) { PAGELUME_FIELDS(t, hillMaterial, tDuration); }

protected:
    void OnTap() override;

private:
    void Blend(float blend);
    TransitionTimer change_;
};
