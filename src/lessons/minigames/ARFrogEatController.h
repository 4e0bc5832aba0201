#pragma once
// The frog game: a touch on the ground spawns a fly that circles the frog; the
// frog turns until a fly is in front of it, waits, and snaps toward the zone a fly
// stays in; a fly touching the tongue is eaten. ResetField (from the enabler)
// forgets the flies and makes the frog idle.
#include <string>
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class ARFrogEatController final : public TouchRayScript {
public:
    ObjectRef frogObj;
    engine::Ref<engine::Animator> frogAni;
    /// The fly template (an inactive object of the page).
    ObjectRef flyPrefab;
    ObjectRef captureFront, captureLeft, captureRight;
    /// Degrees per second while walking.
    float frogTurnSpeed = 90;
    /// Seconds the frog waits before looking again.
    float frogBehaviorTime = 2;

    /// The living flies, in spawn order.
    std::vector<ObjectRef> flyList;
    /// "idle", "walk", "wait" or "eat".
    std::string frogState = "idle";
    float frogActionTimer = 0;
    bool isRightTurn = false;

    void Awake() override;
    void Update() override;
    /// Forgets the flies (the objects stay) and makes the frog idle.
    void ResetField();
    /// A fly touched the tongue: it is destroyed and leaves the list.
    void RemoveFly(engine::SceneObject& fly);
    /// A fly stays in the capture zone whose trigger is direction.
    void EatFly(engine::SceneObject& fly, const std::string& direction);

    static void Describe(engine::TypeBuilder<ARFrogEatController>& t) {
        PAGELUME_FIELDS(t, frogObj, frogAni, flyPrefab, captureFront, captureLeft, captureRight, frogTurnSpeed,
                        frogBehaviorTime);
        PAGELUME_OPERATIONS(t, ResetField);
    }

protected:
    void OnTapped(engine::SceneObject&) override {}

private:
    void SpawnFly(engine::Vector3 hitPoint);
    void SetState(std::string state);
    engine::FrameTask Eat();
};
