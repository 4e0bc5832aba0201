#pragma once
// A fly of the frog game: it flies straight or turns on the spot, changing at
// random intervals, and turns back whenever it leaves the band 0.25..0.5 around
// the frog, so it circles it.
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class FlyMovement final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> flyAni;
    float minSpeed = 0.1f, maxSpeed = 0.3f, minDelay = 0.5f, maxDelay = 1.5f;
    float speed = 0, delay = 0, moveTimer = 0;
    /// Flying straight, else turning on the spot.
    bool isMoving = true;
    bool isRightTurn = false, isOverLimit = false;
    /// The frog it circles.
    ObjectRef objAnchor;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<FlyMovement>& t) {
        PAGELUME_FIELDS(t, flyAni, minSpeed, maxSpeed, minDelay, maxDelay, objAnchor);
    }

private:
    void ChooseBehaviour();
    void FlyStraight(float dt);
};
