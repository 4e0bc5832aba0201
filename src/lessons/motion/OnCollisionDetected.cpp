/*
 * Reports collisions with rigidbodies through an event and offers operations on the body that was
 * hit and on its neighbours. OnCollisionEnter stores the body and the contact point, invokes the
 * event and then forgets the body. The operations therefore work only as handlers running inside
 * that event; called at another time they find no body and do nothing.
 */
#include "lessons/motion/OnCollisionDetected.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/Collision.h"

namespace {
constexpr float kExplosionForce = 3;
}

void OnCollisionDetected::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.rigidbody) return;
    other_ = collision.rigidbody;
    // Without contact points, the position of the collision's transform serves as the centre for
    // ExplodeSiblings.
    contactPoint_ = collision.contacts.empty() ? collision.transform().position() : collision.contacts.front().point;
    onCollisionDetected.Invoke();
    other_ = nullptr;
}

// The group is everything under the body's parent, so it includes the body itself; a body without
// a parent forms the group with its own children.
engine::SceneObject* OnCollisionDetected::Neighbourhood() const {
    if (!other_) return nullptr;
    engine::Transform* parent = other_->transform().parent();
    return parent ? &parent->sceneObject() : &other_->sceneObject();
}

void OnCollisionDetected::MakeNonKinematic() {
    if (other_) other_->isKinematic = false;
}

void OnCollisionDetected::RemoveConstraints() {
    if (other_) other_->constraints = engine::RigidbodyConstraints::None;
}

void OnCollisionDetected::FreezeConstraints() {
    if (other_) other_->constraints = engine::RigidbodyConstraints::FreezeAll;
}

void OnCollisionDetected::CopyConstraintsToSiblings() {
    if (engine::SceneObject* around = Neighbourhood())
        for (engine::Rigidbody* body : around->GetComponentsInChildren<engine::Rigidbody>())
            body->constraints = other_->constraints;
}

void OnCollisionDetected::ExplodeSiblings() {
    engine::SceneObject* around = Neighbourhood();
    if (!around) return;
    // The blast reaches as far as the hit body's world scale x, so a larger body pushes neighbours
    // further away.
    const float radius = other_->transform().lossyScale().x;
    for (engine::Rigidbody* body : around->GetComponentsInChildren<engine::Rigidbody>())
        body->AddExplosionForce(kExplosionForce, contactPoint_, radius);
}

void OnCollisionDetected::PlaySiblingParticles() {
    if (engine::SceneObject* around = Neighbourhood())
        for (engine::ParticleSystem* effect : around->GetComponentsInChildren<engine::ParticleSystem>()) effect->Play();
}

// Sources already playing are left to run on, so repeated hits do not restart their sound.
void OnCollisionDetected::PlaySiblingAudio() {
    if (engine::SceneObject* around = Neighbourhood())
        for (engine::AudioSource* source : around->GetComponentsInChildren<engine::AudioSource>())
            if (!source->isPlaying()) source->Play();
}
