// Physics steps of the lesson pages that lean on physics most, and ray casts.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Seconds of simulated time per step, so the 50-step loops below each cover one second.
constexpr float kStep = 0.02f;

// Adds a collider but no Rigidbody, so the box is fixed scenery. `size` holds full edge lengths,
// not half extents.
void StaticBox(Vector3 position, Vector3 size) {
    SceneObject& o = CreateObject("Wall");
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>()->size = size;
}

SceneObject& Sphere(Vector3 position, float radius, const std::shared_ptr<PhysicMaterial>& material) {
    SceneObject& o = CreateObject("Sphere");
    o.transform().SetPosition(position);
    auto* collider = o.AddComponent<SphereCollider>();
    collider->radius = radius;
    collider->material = material;
    o.AddComponent<Rigidbody>();
    return o;
}

// The gas page: 500 molecules bouncing without loss in a closed box of side 2.
void BM_GasMoleculesInAClosedBox(benchmark::State& state) {
    World world(std::make_unique<VirtualClock>());
    Random::InitState(1);
    const float h = 1.0f, t = 0.1f;
    // Each wall's centre lies half a thickness outside the box: 1 + 0.1 / 2 = 1.05, which puts its
    // inner face exactly at 1.
    StaticBox({0, -h - t / 2, 0}, {2, t, 2});
    StaticBox({0, h + t / 2, 0}, {2, t, 2});
    StaticBox({-h - t / 2, 0, 0}, {t, 2, 2});
    StaticBox({h + t / 2, 0, 0}, {t, 2, 2});
    StaticBox({0, 0, -h - t / 2}, {2, 2, t});
    StaticBox({0, 0, h + t / 2}, {2, 2, t});
    auto bouncy = std::make_shared<PhysicMaterial>();
    bouncy->bounciness = 1;
    bouncy->dynamicFriction = bouncy->staticFriction = 0;
    // The walls carry no material of their own; Maximum lets the spheres' bounciness of 1 win at
    // every contact, so the gas keeps moving.
    bouncy->bounceCombine = PhysicMaterialCombine::Maximum;
    Physics::SetBounceThreshold(0);
    for (int i = 0; i < 500; ++i) {
        // A centre at most 0.9 out plus the radius 0.03 gives 0.93, so no sphere starts inside a
        // wall.
        SceneObject& m = Sphere(Random::insideUnitSphere() * 0.9f, 0.03f, bouncy);
        auto* body = m.GetComponent<Rigidbody>();
        body->useGravity = false;
        body->SetVelocity(Random::insideUnitSphere() * 2.0f);
    }
    auto& physics = PhysicsWorld::Current();
    // Untimed steps first, so that timing starts with the molecules already in motion and
    // colliding.
    for (int i = 0; i < 50; ++i) physics.FixedStep(kStep);
    for (auto _ : state) physics.FixedStep(kStep);
    state.SetLabel("500 spheres, one step");
}
BENCHMARK(BM_GasMoleculesInAClosedBox)->Unit(benchmark::kMicrosecond);

// The board game: 98 pebbles dropped into 16 pits (one second of steps from the drop).
void BM_PebblesDroppingIntoPits(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(std::make_unique<VirtualClock>());
        // Seeding again in each iteration repeats the same drop, which keeps the iterations
        // comparable.
        Random::InitState(2);
        std::vector<Vector3> pits;
        for (int i = 0; i < 16; ++i) {
            // Integer division picks the row: pit 9 is column 1, row 1, at (0.3, 0, 0.4).
            const Vector3 c((i % 8) * 0.3f, 0, (i / 8) * 0.4f);
            pits.push_back(c);
            StaticBox(c + Vector3(0, -0.1f, 0), {0.25f, 0.02f, 0.25f});
            StaticBox(c + Vector3(-0.125f, 0, 0), {0.02f, 0.2f, 0.25f});
            StaticBox(c + Vector3(0.125f, 0, 0), {0.02f, 0.2f, 0.25f});
            StaticBox(c + Vector3(0, 0, -0.125f), {0.25f, 0.2f, 0.02f});
            StaticBox(c + Vector3(0, 0, 0.125f), {0.25f, 0.2f, 0.02f});
        }
        for (int i = 0; i < 98; ++i) {
            // 98 pebbles over 14 pits make 7 in each; the last two pits stay empty.
            SceneObject& p = Sphere(pits[i % 14] + Vector3(0, 0.05f, 0) + Random::insideUnitSphere() * 0.04f, 0.02f, nullptr);
            p.GetComponent<Rigidbody>()->mass = 0.01f;
        }
        auto& physics = PhysicsWorld::Current();
        state.ResumeTiming();
        for (int i = 0; i < 50; ++i) physics.FixedStep(kStep);
        state.PauseTiming();
        // Destroyed while the clock is paused; left to the end of the scope, the teardown would be
        // timed.
        world.reset();
        state.ResumeTiming();
    }
    state.SetLabel("98 pebbles, 50 steps");
}
BENCHMARK(BM_PebblesDroppingIntoPits)->Unit(benchmark::kMillisecond);

// 1,000 rays against 1,000 scattered colliders.
void BM_RaycastsAgainstColliders(benchmark::State& state) {
    World world(std::make_unique<VirtualClock>());
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) StaticBox(Random::insideUnitSphere() * 20.0f, {0.5f, 0.5f, 0.5f});
    std::vector<Ray> rays;
    // Adding (0, 0, 30) to a point of the ball gives the vector from the ray's origin to that
    // point, so each ray aims into the cloud of boxes. It is at least 10 long, so normalizing is
    // well defined.
    for (int i = 0; i < 1000; ++i) rays.push_back(Ray{Vector3(0, 0, -30), glm::normalize(Vector3(0, 0, 30) + Random::insideUnitSphere() * 20.0f)});
    auto& physics = PhysicsWorld::Current();
    // No step runs here, so the new boxes are synced explicitly, once and outside the timing.
    physics.Sync();
    int hits = 0;
    for (auto _ : state)
        for (const Ray& r : rays) hits += physics.Raycast(r).has_value();
    benchmark::DoNotOptimize(hits);
    state.SetLabel("1000 rays, 1000 colliders");
}
// One iteration casts all 1,000 rays, so a reading of 500 µs means 0.5 µs per ray.
BENCHMARK(BM_RaycastsAgainstColliders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
