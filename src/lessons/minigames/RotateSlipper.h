#pragma once
// A slipper spinning about its back and left axes, speed degrees a second each.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeBuilder.h"

class RotateSlipper final : public engine::Behaviour {
public:
    float speed = 90;

    void Update() override { Spin(transform(), speed * engine::Time::deltaTime()); }
    /// Turns the object about its back and left axes by degrees.
    static void Spin(engine::Transform& object, float degrees) {
        object.Rotate(engine::Vector3(0, 0, -1), degrees);
        object.Rotate(engine::Vector3(-1, 0, 0), degrees);
    }
    static void Describe(engine::TypeBuilder<RotateSlipper>& t) { PAGELUME_FIELDS(t, speed); }
};
