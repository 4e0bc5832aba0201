#pragma once
// Spins its own object about its local vertical axis.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class ObjectRotator final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ObjectRotator>& t);

    /// Editor-set: degrees per second (positive turns clockwise seen from above).
    float rotateSpeed = 0;

    void Update() override;
};
