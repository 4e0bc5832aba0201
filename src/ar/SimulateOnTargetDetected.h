#pragma once
// A marker component without fields or behaviour; content may carry it.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class SimulateOnTargetDetected final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<SimulateOnTargetDetected>&) {}
};
