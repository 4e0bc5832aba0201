#pragma once
// The old telephone's handset: a tap on it lifts it to the pickup point over one
// second, then the dial tone plays and the dial can be turned; a tap on the lifted
// handset lays it back over five seconds, silencing tone and ring and closing the
// dial. Taps while it moves are ignored. When enabled it disables its Controller.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Collider.h"

class HandsetTap final : public PointerTapScript {
public:
    engine::Ref<engine::Behaviour> Controller;
    ObjectRef pickupPoint;
    engine::Ref<engine::AudioSource> dialTone, ring;
    /// The dial's collider: taps reach the dial only while the handset is lifted.
    engine::Ref<engine::Collider> dialCollider;
    bool isLifted = false, isMoving = false;

    void Awake() override;
    void OnEnable() override;
    static void Describe(engine::TypeBuilder<HandsetTap>& t) {
        PAGELUME_FIELDS(t, Controller, pickupPoint, dialTone, ring, dialCollider);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;

private:
    engine::FrameTask Lift();
    engine::FrameTask LayDown();
    engine::Vector3 startPosition_{0};
    engine::Quaternion startRotation_{1, 0, 0, 0};
};
