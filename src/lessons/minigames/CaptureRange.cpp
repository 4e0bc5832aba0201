/*
 * Reports colliders that stay in the trigger and carry a FlyMovement to EatFly, with dirAni as
 * direction.
 */
#include "lessons/minigames/CaptureRange.h"

#include "lessons/minigames/FlyMovement.h"
#include "platform/engine/physics/Collider.h"

void CaptureRange::OnTriggerStay(engine::Collider& other) {
    engine::SceneObject& fly = other.sceneObject();
    if (TouchScript && fly.GetComponent<FlyMovement>()) TouchScript->EatFly(fly, dirAni);
}
