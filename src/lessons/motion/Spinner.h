#pragma once
// Turns its object steadily: EulersPerSecond degrees about each axis per second.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class Spinner final : public engine::Behaviour {
public:
    engine::Vector3 EulersPerSecond{0, 0, 0};

    void Update() override;
    static void Describe(engine::TypeBuilder<Spinner>& t) { PAGELUME_FIELDS(t, EulersPerSecond); }
};
