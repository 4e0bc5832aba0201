#pragma once
// Spins a body about its local vertical axis; optionally holds its own object's
// first child at the orientation it started with.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"

class Rotator final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Rotator>& t);

    /// Editor-set: the body spun.
    engine::Ref<engine::SceneObject> body;
    /// Editor-set: degrees per second.
    float rotateSpeed = 0;
    /// Editor-set: false holds the first child's world rotation fixed.
    bool affectChild = true;
    /// The first child's world rotation when it first ran.
    engine::Quaternion origfirstChildRot{1, 0, 0, 0};

    void Start() override;
    void Update() override;

private:
    engine::Transform* FirstChild() const;
};
