/*
 * Checks that particles take their gravity from the current physics world and that colliders can
 * serve as their trigger volumes. Both tests start from an emitter that releases nothing by
 * itself, emit one particle by hand and run the world.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct EnterCounter : Behaviour {
    int calls = 0;
    void OnParticleTrigger() override { ++calls; }
};

// With no emission rate and no start speed, a hand-emitted particle stays at its point until a
// test adds motion. The lifetime of 100 outlasts every run here.
ParticleSystem& Still(const char* name) {
    auto* effect = CreateObject(name).AddComponent<ParticleSystem>();
    effect->settings.useAutoRandomSeed = false;
    effect->settings.rateOverTime = 0;
    effect->settings.startLifetime = 100;
    effect->settings.startSpeed = 0;
    effect->settings.shape.shapeType = ParticleShapeType::Point;
    effect->Play(false);
    return *effect;
}

TEST(ParticlesInPhysics, ParticlesFallWithThePhysicsWorldsGravity) {
    TestWorld test;
    ParticleSystem& dust = Still("Dust");
    dust.settings.gravityModifier = 1;
    PhysicsWorld::Current().SetGravity({5, 0, 0});  // a lesson turned gravity toward the page
    dust.Emit(1);
    test.RunFor(1);
    const Particle& p = dust.simulation().particles().front();
    EXPECT_GT(p.velocity.x, 4);
    EXPECT_NEAR(p.velocity.y, 0, 1e-3);
}

TEST(ParticlesInPhysics, ColliderBoundsAreTriggerVolumes) {
    TestWorld test;
    ParticleSystem& stream = Still("Stream");
    stream.settings.startSpeed = 2;  // along +z
    auto* counter = stream.sceneObject().AddComponent<EnterCounter>();
    auto& water = physics_test::Box("Water", {0, 0, 2}, {4, 4, 0.5f});
    stream.triggerColliders.push_back(water.GetComponent<BoxCollider>());
    stream.Emit(1);
    test.RunFor(2);
    // At speed 2 the particle crosses the slab, z 1.75 to 2.25, between about 0.88 and 1.13
    // seconds. One call shows that the hook marks the entry and is not repeated on each frame
    // inside.
    EXPECT_EQ(counter->calls, 1);
}

}  // namespace
