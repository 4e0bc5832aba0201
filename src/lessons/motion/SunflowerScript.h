#pragma once
// A sunflower that follows the sun: dragging sideways moves the light along its
// local z (0.01 per pixel, never beyond ±1.99), and every frame the flower head
// turns smoothly toward the light about the vertical only.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"

class SunflowerScript final : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> lightObject;
    engine::Ref<engine::SceneObject> flowerHead;

    void Update() override;
    static void Describe(engine::TypeBuilder<SunflowerScript>& t) { PAGELUME_FIELDS(t, lightObject, flowerHead); }

private:
    void MoveLight();
    void TurnHead();
};
