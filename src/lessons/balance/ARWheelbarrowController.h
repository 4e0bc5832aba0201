#pragma once
// A wheelbarrow: holding a finger on the handle ("barrowCtrl_tiltUp") lifts the
// load until the tilt limit; lifting the finger anywhere lowers it back to level.
#include "lessons/balance/LeverController.h"
#include "platform/engine/particles/ParticleSystem.h"

class ARWheelbarrowController final : public LeverController {
public:
    ObjectRef tiltObject;
    engine::Ref<engine::ParticleSystem> touchRipple;

    void Awake() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<ARWheelbarrowController>& t) {
        PAGELUME_FIELDS(t, tiltObject, touchRipple);
        DescribeLever(t);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;
};
