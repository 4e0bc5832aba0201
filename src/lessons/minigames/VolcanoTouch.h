#pragma once
// The volcano: every touch on it builds pressure, which leaks away a little each
// frame. The bar and the magma show the pressure; from 0.3 the volcano shakes
// (harder at 0.6 and 0.9), ash rises from 0.6 and it erupts from 0.9.
// ClearParticles (from the enabler) calms it down entirely.
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"

class VolcanoTouch final : public TouchRayScript {
public:
    ObjectRef volcano, magma;
    /// The bar: its x scale is the pressure, its graphic's colour runs yellow to red.
    ObjectRef pressureBar;
    engine::Ref<engine::ParticleSystem> boiling, steam, ash, ashFall;
    std::vector<engine::Ref<engine::ParticleSystem>> eruption;
    float pressure = 0;

    void Awake() override;
    void Update() override;
    void ClearParticles();
    static void Describe(engine::TypeBuilder<VolcanoTouch>& t) {
        PAGELUME_FIELDS(t, volcano, magma, pressureBar, boiling, steam, ash, ashFall, eruption);
        PAGELUME_OPERATIONS(t, ClearParticles);
    }

protected:
    void OnTapped(engine::SceneObject&) override { pressure = std::min(pressure + 0.05f, 1.0f); }

private:
    void ShowPressure();
    void Shake();
};
