/*
 * Drives one fly as a two-state machine: when moveTimer passes a random delay, ChooseBehaviour
 * swaps straight flight for turning on the spot and draws a new speed and delay. The anchor's
 * distance is checked only during straight flight.
 */
#include "lessons/minigames/FlyMovement.h"

#include <glm/geometric.hpp>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

using namespace engine;

void FlyMovement::Start() {
    transform().Rotate(Vector3(0, 1, 0), Random::Range(0.0f, 360.0f));
    if (flyAni) flyAni->SetBool("isFlying", true);
    // ChooseBehaviour flips this, so the fly begins by turning on the spot.
    isMoving = true;
    ChooseBehaviour();
}

void FlyMovement::ChooseBehaviour() {
    speed = Random::Range(minSpeed, maxSpeed);
    delay = Random::Range(minDelay, maxDelay);
    moveTimer = 0;
    isMoving = !isMoving;
    isRightTurn = Random::value() >= 0.5f;
    isOverLimit = false;
}

void FlyMovement::Update() {
    const float dt = Time::deltaTime();
    moveTimer += dt;
    if (moveTimer > delay) ChooseBehaviour();
    // While turning, speed counts thousandfold as degrees: 0.2 gives 200 degrees a second.
    if (isMoving)
        FlyStraight(dt);
    else
        transform().Rotate(Vector3(0, 1, 0), (isRightTurn ? 1 : -1) * speed * 1000 * dt);
}

void FlyMovement::FlyStraight(float dt) {
    if (objAnchor) {
        const Vector3 frog = objAnchor->transform().position();
        const float d = glm::distance(transform().position(), frog);
        if (d > 0.25f && d < 0.5f) {
            isOverLimit = false;
        } else if (!isOverLimit) {
            // Keeps the fly from being re-aimed every frame while still outside the band;
            // re-entering it or a new behaviour clears the flag.
            isOverLimit = true;
            transform().LookAt(frog);
            // Flight runs along local -x, so a quarter turn after LookAt sets the course along the
            // line to the frog.
            transform().Rotate(Vector3(0, 1, 0), d > 0.5f ? 90.0f : 270.0f);
            return;
        }
    }
    transform().Translate(Vector3(-1, 0, 0) * speed * dt);
}
