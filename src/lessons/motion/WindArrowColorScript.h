#pragma once
// A wind arrow whose tail changes colour on the way: every frame, when the
// effect's first particle is within 0.1 of startTransform the tail's start colour
// becomes firstColor, within 0.1 of pointOfChange it becomes secondColor.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"

class WindArrowColorScript final : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> startTransform;
    engine::Ref<engine::SceneObject> pointOfChange;
    engine::Ref<engine::ParticleSystem> tailEffect;
    engine::Color firstColor = engine::Color::White();
    engine::Color secondColor = engine::Color::White();

    void Update() override;
    static void Describe(engine::TypeBuilder<WindArrowColorScript>& t) {
        PAGELUME_FIELDS(t, startTransform, pointOfChange, tailEffect, firstColor, secondColor);
    }
};
