#pragma once
// A mask that flies out and back along x like a boomerang:
// local position = right × |start x| × sin(seconds since the scene loaded × speed).
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class MaskBoomerang final : public engine::Behaviour {
public:
    float speed = 1;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<MaskBoomerang>& t) { PAGELUME_FIELDS(t, speed); }

private:
    float reach_ = 0;
};
