#pragma once
// Knocking down a can with a slipper: the slipper hovers about its start, a tap
// on any collider throws it, hitting the can plays the hit effect (anything else
// the miss effect), and two seconds after its last collision can and slipper are
// back at the start, hovering again.
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/Rigidbody.h"

class ThrowSlippers final : public engine::Behaviour {
public:
    /// The slipper (with its body; this script sits on it) and the model that spins.
    ObjectRef slipperModel, can;
    /// Hover progress by (elapsed x speed / distance).
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float speed = 0.5f, rotationSpeed = 90, throwForce = 5;
    engine::Ref<engine::ParticleSystem> hitParticles, missParticles;
    bool isHovering = false, isHit = false;

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    static void Describe(engine::TypeBuilder<ThrowSlippers>& t) {
        PAGELUME_FIELDS(t, slipperModel, can, curve, speed, rotationSpeed, throwForce, hitParticles, missParticles);
    }

private:
    void ChooseDestination();
    void StartHovering();
    engine::FrameTask SettleCan();
    engine::FrameTask Restart();
    engine::Rigidbody* Body(const engine::SceneObject* object) const;

    engine::Vector3 slipperStart_{0}, canStart_{0}, from_{0}, to_{0};
    engine::Quaternion slipperStartRotation_{1, 0, 0, 0}, canStartRotation_{1, 0, 0, 0};
    float distance_ = 1;
    double hoverStart_ = 0;
    engine::TaskRef restart_;
};
