#pragma once
// Pinch-zooms the main camera by narrowing or widening its field of view.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class SimpleZoom final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<SimpleZoom>& t);

    /// Editor-set: the field of view's bounds, degrees.
    float MinFov = 10;
    float MaxFov = 60;

    void LateUpdate() override;
};
