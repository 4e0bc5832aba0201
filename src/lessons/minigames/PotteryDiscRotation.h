#pragma once
// The potter's wheel: while turning it turns by rotSpeed degrees every frame about
// its own vertical, starting from its resting pose each time it is enabled.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeBuilder.h"

class PotteryDiscRotation final : public engine::Behaviour {
public:
    float rotSpeed = 20;
    bool isTurning = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<PotteryDiscRotation>& t) { PAGELUME_FIELDS(t, rotSpeed, isTurning); }

private:
    engine::Quaternion rest_{1, 0, 0, 0};
};
