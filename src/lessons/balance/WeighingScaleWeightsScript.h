#pragma once
// One weight piece of a dial scale. A tap (while no piece of the scale moves)
// sends the piece to the scale by its animation, or lifts it back off the
// platform and sends it home. Arrived above the scale it falls under its own
// gravity along its local down; touching the platform sinks the platform by 0.1
// and turns the needle by 36 degrees per unit of weight, and leaving it reverses
// both. Every piece of the scale refuses taps until the platform settles.
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/Rigidbody.h"

class WeighingScaleWeightsScript final : public engine::Behaviour {
public:
    /// The piece's weight in dial units.
    float weightValue = 1;
    bool isAtPlatform = false;
    bool goingToScale = false;
    /// Some piece of this scale is moving: taps are refused.
    bool isMoving = false;
    /// The piece's own gravity is running.
    bool applyArtiGravity = false;
    /// Where the piece was when it arrived above the scale.
    engine::Vector3 initWeightPosOnTopOfScale{0};

    /// Sent to every piece of the scale (a broadcast over their shared parent).
    void ToggleIsMoving(bool value) { isMoving = value; }
    /// Called by an event at the end of the piece's animations.
    void OnAnimationFinished();

    void OnEnable() override;
    void FixedUpdate() override;
    void OnMouseDown() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    static void Describe(engine::TypeBuilder<WeighingScaleWeightsScript>& t) {
        PAGELUME_FIELDS(t, weightValue);
        PAGELUME_OPERATION_OF(t, ToggleIsMoving);
        PAGELUME_OPERATION_OF(t, OnAnimationFinished);
    }

private:
    engine::FrameTask ReturnAboveScale();
    engine::FrameTask PlatformStep(engine::Ref<engine::Transform> platform);
    void BroadcastIsMoving(bool value);
    void StopGravity();

    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::Rigidbody> body_;
};
