#pragma once
// Two bar magnets: tapping a magnet's trigger flips it end for end; then the pair
// attracts (unlike poles face each other) or repels (like poles), and the
// triggers wait until that animation has played.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/Collider.h"

class FlipMagnets;

class MagnetPoleController final : public TouchRayScript {
public:
    engine::Ref<FlipMagnets> magnet1;
    engine::Ref<FlipMagnets> magnet2;
    engine::Ref<engine::Collider> trigger1;
    engine::Ref<engine::Collider> trigger2;
    ObjectRef touchRippleA;
    ObjectRef touchRippleB;
    /// The pair's animator, with the triggers "Attract" and "Repel".
    engine::Ref<engine::Animator> anim;

    void Awake() override;
    /// Called by a magnet whose flip has played: the pair attracts or repels.
    void CheckMagnets();
    static void Describe(engine::TypeBuilder<MagnetPoleController>& t) {
        PAGELUME_FIELDS(t, magnet1, magnet2, trigger1, trigger2, touchRippleA, touchRippleB, anim);
        PAGELUME_OPERATIONS(t, CheckMagnets);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;

private:
    engine::FrameTask AttractOrRepel();
    void SetTriggers(bool enabled);
};
