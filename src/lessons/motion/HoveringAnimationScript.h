#pragma once
// Bobs its object up and down about where it started:
// local y = start y + amplitude · sin(frequency · t − xShift), t the seconds since it began.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class HoveringAnimationScript final : public engine::Behaviour {
public:
    float amplitude = 1;
    float frequency = 1;
    float xShift = 0;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<HoveringAnimationScript>& t) {
        PAGELUME_FIELDS(t, amplitude, frequency, xShift);
    }

private:
    float startY_ = 0;
    double startTime_ = 0;
};
