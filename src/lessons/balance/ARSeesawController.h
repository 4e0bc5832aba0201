#pragma once
// A seesaw: tapping the end marked "seesawCtrl_tiltL" or "seesawCtrl_tiltR" places
// the effort and load labels for that side and turns the seat that way until its
// tilt reaches the limit.
#include "lessons/balance/LeverController.h"
#include "platform/engine/particles/ParticleSystem.h"

class ARSeesawController final : public LeverController {
public:
    ObjectRef seatObject;
    engine::Ref<engine::ParticleSystem> touchRippleA, touchRippleB;

    void Awake() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<ARSeesawController>& t) {
        PAGELUME_FIELDS(t, seatObject, touchRippleA, touchRippleB);
        DescribeLever(t);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;

private:
    /// The effort label at x = 25 x effortSide, the load label opposite; then the direction.
    void PlaceLabels(float effortSide, const char* direction);
};
