/*
 * Moves the handset between the resting pose saved in Awake and the pickup point, using one task
 * per tap. OnTapped sets isMoving before starting Lift or LayDown, and each clears it as its last
 * step, so two tasks never move the handset at once. isLifted changes only after a move ends and
 * decides which task the next tap starts.
 */
#include "lessons/minigames/HandsetTap.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using namespace engine;

namespace {
void Place(Transform& handset, const Vector3& position, const Quaternion& rotation) {
    handset.SetPosition(position);
    handset.SetRotation(rotation);
}
}  // namespace

void HandsetTap::Awake() {
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
}

void HandsetTap::OnEnable() {
    if (Controller) Controller->SetEnabled(false);
}

void HandsetTap::OnTapped(SceneObject& hit) {
    if (hit.name != sceneObject().name || isMoving) return;
    isMoving = true;
    StartTask(isLifted ? LayDown() : Lift());
}

FrameTask HandsetTap::Lift() {
    // Without a pickup point the handset stays in place, but the tone and dial still follow after
    // the second.
    const Vector3 pickupPosition = pickupPoint ? pickupPoint->transform().position() : startPosition_;
    const Quaternion pickupRotation = pickupPoint ? pickupPoint->transform().rotation() : startRotation_;
    for (float elapsed = 0; elapsed < 1; elapsed += Time::deltaTime()) {
        Place(transform(), glm::mix(startPosition_, pickupPosition, elapsed), glm::slerp(startRotation_, pickupRotation, elapsed));
        co_await NextFrame();
    }
    // The loop ends before a full share is drawn, so this sets the exact pose.
    Place(transform(), pickupPosition, pickupRotation);
    if (dialTone) dialTone->Play();
    isLifted = true;
    if (dialCollider) dialCollider->SetEnabled(true);
    isMoving = false;
}

FrameTask HandsetTap::LayDown() {
    for (float elapsed = 0; elapsed < 5; elapsed += Time::deltaTime()) {
        // Blends from the current pose, not the lifted one, so the growing share compounds: the
        // handset is nearly home well before the five seconds end.
        Place(transform(), glm::mix(transform().position(), startPosition_, elapsed / 5),
              glm::slerp(transform().rotation(), startRotation_, elapsed / 5));
        co_await NextFrame();
    }
    Place(transform(), startPosition_, startRotation_);
    if (dialTone) dialTone->Stop();
    if (ring) ring->Stop();
    isLifted = false;
    if (dialCollider) dialCollider->SetEnabled(false);
    isMoving = false;
}
