#pragma once
// Keeps an experience's physics asleep (bodies frozen, colliders off) until the
// experience has been placed on its page and has grown in.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

class DelayRigidsAndColliders final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<DelayRigidsAndColliders>& t);

    /// Editor-set: seconds of real time waited before the grow-in is.
    float baseDelayTime = 1.25f;
    /// Every body and collider of its object and below (inactive ones too), taken when created.
    std::vector<engine::Ref<engine::Rigidbody>> rigids;
    std::vector<engine::Ref<engine::Collider>> colliders;
    /// Each body's constraint flags as authored.
    std::vector<engine::RigidbodyConstraints> constraints;

    void Awake() override;
    void Start() override;

private:
    engine::FrameTask WakeWhenPlaced();
    void SetAwake(bool awake);
};
