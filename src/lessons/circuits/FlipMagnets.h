#pragma once
// One bar magnet of a pair: ChangePole plays its flip, then turns which pole
// faces the other magnet and asks the pair's controller to check the poles.
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class FlipMagnets final : public engine::Behaviour {
public:
    /// The object carrying the pair's MagnetPoleController.
    ObjectRef MagnetParent;
    /// The north pole faces the other magnet.
    bool isNorth = false;
    /// The magnet's own animator, with the trigger "Play".
    engine::Ref<engine::Animator> anim;

    /// Flips the magnet (trigger "Play"), then has the pair checked.
    void ChangePole();
    static void Describe(engine::TypeBuilder<FlipMagnets>& t) {
        PAGELUME_FIELDS(t, MagnetParent, isNorth, anim);
        PAGELUME_OPERATIONS(t, ChangePole);
    }

private:
    engine::FrameTask Flip();
};
