#pragma once
// Tumbles its object: 60 degrees a second about each axis, times rotateSpeed.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class RandomRotate final : public engine::Behaviour {
public:
    float rotateSpeed = 1;

    void Update() override;
    static void Describe(engine::TypeBuilder<RandomRotate>& t) { PAGELUME_FIELDS(t, rotateSpeed); }
};
