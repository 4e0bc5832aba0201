#pragma once
// A gas molecule: a small body that bounces at its speed in a random direction
// after every collision. Its speed is its base speed times a multiplier shared
// by every molecule (set from the container's size by the plunger).
#include <memory>

#include "lessons/pressure/MoleculeBounceData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"

class MoleculeBounceScript final : public engine::Behaviour {
public:
    std::shared_ptr<MoleculeBounceData> _moleculeBounceData;
    float baseSpeed = 1;
    engine::Color moleculeColor{0, 0, 0, 0};
    /// Scales every molecule's speed.
    static inline float speedMultiplier = 1;

    float ScaledSpeed() const { return baseSpeed * speedMultiplier; }
    /// A new base speed, keeping the direction.
    void ChangeSpeed(float newSpeed);
    /// The current direction at the scaled speed.
    void NormalizeVelocity();
    /// Each component drawn from -1..1, times the scaled speed (not normalised).
    void SetRandomVelocity();

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Describe(engine::TypeBuilder<MoleculeBounceScript>& t) {
        PAGELUME_FIELDS(t, _moleculeBounceData);
        PAGELUME_OPERATION_OF(t, ChangeSpeed);
        PAGELUME_OPERATION_OF(t, NormalizeVelocity);
        PAGELUME_OPERATION_OF(t, SetRandomVelocity);
    }

private:
    engine::FrameTask StartBouncing();
    void SetVelocity(const engine::Vector3& velocity);
};
