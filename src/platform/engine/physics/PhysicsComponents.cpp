/*
 * Makes the physics components known to the type registry by name, then gives the particle system
 * two callbacks into physics. The callbacks look up the physics world and the colliders when they
 * are called, so particles follow later changes without being connected again.
 */
#include "platform/engine/physics/PhysicsComponents.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/physics/FixedJoint.h"
#include "platform/engine/physics/HingeJoint.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/physics/SpringJoint.h"

namespace engine {

void RegisterPhysicsComponents(TypeRegistry& registry) {
    registry.Register<Collider>("Collider");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<Joint>("Joint");
    registry.Register<FixedJoint>("FixedJoint");
    registry.Register<HingeJoint>("HingeJoint");
    registry.Register<SpringJoint>("SpringJoint");
    registry.Register<Cloth>("Cloth");
    // Registering the types also connects the particles, so a caller of this function need not do
    // it separately.
    ConnectParticlesToPhysics();
}

void ConnectParticlesToPhysics() {
    // Particles fall with the physics world's gravity (which lessons turn) once
    // there is one, and trigger volumes are the colliders' bounds.
    ParticleSystem::SetGravitySource([] {
        // FindSystem may return null, as there may be no physics world yet. The fallback equals
        // the gravity a new physics world starts with, so particles see no jump when one appears.
        const PhysicsWorld* physics = World::Current().FindSystem<PhysicsWorld>();
        return physics ? physics->gravity() : Vector3(0, -9.81f, 0);
    });
    ParticleSystem::SetVolumeTest([](Component& component, Vector3 point) {
        // A component that is not a collider makes the cast null and contains no point; neither
        // does a disabled or inactive collider.
        auto* collider = dynamic_cast<Collider*>(&component);
        return collider && collider->IsActiveAndEnabled() && collider->bounds().Contains(point);
    });
}

}  // namespace engine
