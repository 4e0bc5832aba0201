/*
 * Moves a molecule by writing its rigidbody's velocity. Awake copies colour and speed from the
 * shared settings, a task begun in Start gives the first push, and each collision draws a new
 * velocity. A changed speedMultiplier reaches a moving body only at its next velocity write.
 */
#include "lessons/pressure/MoleculeBounceScript.h"

#include <glm/glm.hpp>

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderer.h"

using namespace engine;

void MoleculeBounceScript::Awake() {
    if (_moleculeBounceData) {
        moleculeColor = _moleculeBounceData->moleculeColor;
        baseSpeed = _moleculeBounceData->baseSpeed;
    }
    if (auto* renderer = sceneObject().GetComponent<Renderer>())
        if (Material* material = renderer->material()) material->SetColor("_Color", moleculeColor);
}

void MoleculeBounceScript::Start() { StartTask(StartBouncing()); }

FrameTask MoleculeBounceScript::StartBouncing() {
    co_await RealSeconds(1.5f);
    const auto collides = [this] {
        const auto* body = sceneObject().GetComponent<Rigidbody>();
        return body && body->detectCollisions;
    };
    // Holds the first push back while the body is missing or has its collisions switched off.
    co_await Until(collides);
    SetRandomVelocity();
}

void MoleculeBounceScript::OnCollisionEnter(const Collision&) { SetRandomVelocity(); }

void MoleculeBounceScript::SetRandomVelocity() {
    // With baseSpeed 2 and multiplier 1.5 each axis lies within -3..3, so the speed can reach
    // about 5.2 or come out near zero.
    SetVelocity(Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)) * ScaledSpeed());
}

void MoleculeBounceScript::NormalizeVelocity() {
    const auto* body = sceneObject().GetComponent<Rigidbody>();
    if (!body) return;
    const Vector3 v = body->velocity();
    // A molecule at rest has no direction to keep: it stays at rest.
    SetVelocity(glm::length(v) > 0 ? glm::normalize(v) * ScaledSpeed() : Vector3(0));
}

void MoleculeBounceScript::ChangeSpeed(float newSpeed) {
    // Set first, because NormalizeVelocity reads it through ScaledSpeed. A speed of 0 loses the
    // direction for good.
    baseSpeed = newSpeed;
    NormalizeVelocity();
}

void MoleculeBounceScript::SetVelocity(const Vector3& velocity) {
    if (auto* body = sceneObject().GetComponent<Rigidbody>()) body->SetVelocity(velocity);
}
