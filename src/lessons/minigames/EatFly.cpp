/*
 * Hands a touching object to the controller for removal only if it carries a FlyMovement
 * component.
 */
#include "lessons/minigames/EatFly.h"

#include "lessons/minigames/FlyMovement.h"
#include "platform/engine/physics/Collider.h"

void EatFly::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& fly = other.sceneObject();
    if (TouchScript && fly.GetComponent<FlyMovement>()) TouchScript->RemoveFly(fly);
}
