/*
 * Runs the slipper through hover, throw and reset. FixedUpdate moves it between random points near
 * its start until a tap in Update ends hovering and pushes the body; OnCollisionEnter then picks
 * an effect and schedules Restart, which restores both poses and hovers again. isHovering and
 * isHit carry the state between these callbacks, and the poses saved in OnEnable are what Restart
 * returns to.
 */
#include "lessons/minigames/ThrowSlippers.h"

#include <glm/geometric.hpp>

#include "lessons/common/LessonTap.h"
#include "lessons/minigames/RotateSlipper.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collision.h"

using namespace engine;

void ThrowSlippers::OnEnable() {
    slipperStart_ = transform().localPosition();
    slipperStartRotation_ = transform().localRotation();
    if (can) canStart_ = can->transform().localPosition(), canStartRotation_ = can->transform().localRotation();
    // ChooseDestination starts each leg at the previous to_, so this makes the first leg begin at
    // the slipper itself.
    to_ = slipperStart_;
    StartHovering();
    StartTask(SettleCan());
}

FrameTask ThrowSlippers::SettleCan() {
    co_await Seconds{1.5};
    if (Rigidbody* body = Body(&sceneObject())) body->useGravity = false;
    if (Rigidbody* body = Body(can.get())) body->AddRelativeForce(Vector3(0, -0.01f, 0));
}

void ThrowSlippers::StartHovering() {
    isHovering = true;
    ChooseDestination();
}

void ThrowSlippers::ChooseDestination() {
    from_ = to_;
    Vector3 next;
    // Redraws until the point is at least 0.25 away, which also keeps distance_ above zero for the
    // division in FixedUpdate.
    do next = slipperStart_ + Random::insideUnitSphere() * 0.25f;
    while (glm::distance(next, from_) < 0.25f);
    distance_ = glm::distance(next, from_);
    to_ = next;
    hoverStart_ = Time::time();
}

void ThrowSlippers::FixedUpdate() {
    if (!isHovering) return;
    // At speed 0.5 a leg of 0.25 takes half a second: 0.5 x 0.5 / 0.25 = 1, where the default
    // linear curve ends.
    const float t = curve.Evaluate(static_cast<float>(Time::time() - hoverStart_) * speed / distance_);
    if (t < 1)
        transform().SetLocalPosition(from_ + (to_ - from_) * t);
    else
        ChooseDestination();
    if (slipperModel) RotateSlipper::Spin(slipperModel->transform(), rotationSpeed * Time::deltaTime());
}

void ThrowSlippers::Update() {
    if (!LessonTap::PointerRayHit()) return;
    isHovering = false;
    if (isHit) return;
    if (Rigidbody* body = Body(&sceneObject())) {
        // Must come before the push, since forces do not move a kinematic body.
        body->isKinematic = false;
        body->AddRelativeForce(Vector3(0, 0, throwForce));
    }
}

void ThrowSlippers::OnCollisionEnter(const Collision& collision) {
    // Only the first contact with the can counts as a hit; later ones in the same throw play the
    // miss effect.
    const bool onCan = !isHit && collision.sceneObject().name == "Can";
    ParticleSystem* effect = onCan ? hitParticles.get() : missParticles.get();
    if (effect) effect->transform().SetPosition(transform().position()), effect->Play();
    if (onCan) isHit = true;
    // One restart, two seconds after the last collision: an earlier pending one is dropped.
    StopTask(restart_);
    restart_ = StartTask(Restart());
}

FrameTask ThrowSlippers::Restart() {
    co_await Seconds{2};
    // Clears the motion first, or the can would carry its tumbling on from the restored pose.
    if (Rigidbody* body = Body(can.get())) body->SetVelocity(Vector3(0)), body->SetAngularVelocity(Vector3(0));
    if (can) can->transform().SetLocalPosition(canStart_), can->transform().SetLocalRotation(canStartRotation_);
    transform().SetLocalPosition(slipperStart_);
    transform().SetLocalRotation(slipperStartRotation_);
    if (Rigidbody* body = Body(&sceneObject())) body->isKinematic = true;
    isHit = false;
    // Lets the next leg start from the restored position instead of the old destination.
    to_ = slipperStart_;
    StartHovering();
}

Rigidbody* ThrowSlippers::Body(const SceneObject* object) const {
    return object ? object->GetComponent<Rigidbody>() : nullptr;
}
