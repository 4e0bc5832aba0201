#pragma once
// The gold-foil experiment: each tap anywhere switches the alpha beam. On, the
// first label shows and the source plays, and a quarter second later the passing
// and scattered particles; off, the label hides and all three stop and clear.
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"

class ARRutherfordController final : public TapAnywhereScript {
public:
    ObjectRef sourceParticles;
    ObjectRef passParticles;
    ObjectRef scatterParticles;
    /// The labels; the first shows while the beam is on. Shown ones face the viewer.
    std::vector<ObjectRef> labels;
    bool isBeamOn = false;

    void Awake() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<ARRutherfordController>& t) {
        PAGELUME_FIELDS(t, sourceParticles, passParticles, scatterParticles, labels, isBeamOn);
    }

protected:
    void OnTap() override;

private:
    engine::FrameTask StartScattering();
    void StopBeam();
    engine::Ref<engine::Camera> camera_;
};
