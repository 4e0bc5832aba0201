/*
 * Steps the particle simulation by hand, without a world, and checks emission, motion, start
 * shapes, triggers and changes over a lifetime. A test takes a simulation from Seeded, adjusts its
 * settings, and then calls Play for timed emission or Emit for a fixed number. Advance moves it on
 * in steps of one sixtieth of a second. With a rate of 0, particles come from bursts and Emit
 * alone, which makes exact counts possible.
 */
#include "platform/engine/particles/ParticleSimulation.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine;

constexpr float frame = 1.0f / 60.0f;
const Vector3 earth(0, -9.81f, 0);

// The fixed seed makes random picks repeat from run to run. Tests that count emission pass a
// lifetime longer than they run, such as 100, so that no particle dies meanwhile.
ParticleSimulation Seeded(float rate, float lifetime) {
    ParticleSimulation sim;
    sim.settings.useAutoRandomSeed = false;
    sim.settings.randomSeed = 7;
    sim.settings.rateOverTime = rate;
    sim.settings.startLifetime = lifetime;
    return sim;
}

void Advance(ParticleSimulation& sim, float seconds, const Matrix4x4& emitter = Matrix4x4(1), Vector3 gravity = earth) {
    // Rounds to whole frames, so 0.2 seconds become 12 steps. Plain truncation could lose a step
    // when the division lands just below a whole number.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / frame)); i < n; ++i) sim.Simulate(frame, emitter, gravity);
}

TEST(ParticleSimulation, EmitsAtItsRateUpToTheMaximum) {
    auto sim = Seeded(10, 100);
    sim.Play();
    Advance(sim, 1);
    // Ten per second for one second, with one either way for an emission that falls on the last
    // frame.
    EXPECT_NEAR(sim.particleCount(), 10, 1);
    sim.settings.maxParticles = 15;
    // Two more seconds would bring the count to about 30; the limit holds it at 15.
    Advance(sim, 2);
    EXPECT_EQ(sim.particleCount(), 15);
}

TEST(ParticleSimulation, BurstsFireAtTheirTimeEachCycle) {
    auto sim = Seeded(0, 100);
    sim.settings.duration = 1;
    // The values are time, count, repetitions and interval. Five particles come at 0.25 and again
    // at 0.35 seconds, then 30 at 0.5, which makes 40 in each cycle.
    sim.settings.bursts = {{0.5f, 30, 1, 0.01f}, {0.25f, 5, 2, 0.1f}};
    sim.Play();
    Advance(sim, 0.2f);
    EXPECT_EQ(sim.particleCount(), 0);
    Advance(sim, 0.2f);
    EXPECT_EQ(sim.particleCount(), 10) << "both repetitions of the second burst, not yet the first";
    Advance(sim, 0.2f);
    EXPECT_EQ(sim.particleCount(), 40);
    // Moves from 0.6 to 2.6 seconds. The third cycle has then passed its last burst at 2.5, so the
    // total is 3 x 40.
    Advance(sim, 2.0f);
    EXPECT_EQ(sim.particleCount(), 120) << "looping repeats the bursts each cycle";
}

TEST(ParticleSimulation, ParticlesLiveTheirLifetimeAndOneShotEffectsEnd) {
    auto sim = Seeded(0, 0.5f);
    sim.settings.loop = false;
    sim.settings.duration = 1;
    // All 20 start at time 0 and die at 0.5, halfway through the one-second cycle. That leaves a
    // stretch in which the effect is playing but empty.
    sim.settings.bursts = {{0, 20}};
    sim.Play();
    Advance(sim, 0.1f);
    EXPECT_EQ(sim.particleCount(), 20);
    EXPECT_TRUE(sim.isEmitting());
    Advance(sim, 0.5f);
    EXPECT_EQ(sim.particleCount(), 0);
    EXPECT_TRUE(sim.isPlaying()) << "the cycle is not over";
    Advance(sim, 0.5f);
    EXPECT_FALSE(sim.isPlaying());
    EXPECT_FALSE(sim.isEmitting());
}

TEST(ParticleSimulation, StoppingEndsEmissionAndMayClear) {
    auto sim = Seeded(50, 1);
    sim.Play();
    Advance(sim, 0.5f);
    const int live = sim.particleCount();
    ASSERT_GT(live, 10);
    sim.Stop();
    EXPECT_FALSE(sim.isPlaying());
    EXPECT_FALSE(sim.isEmitting());
    EXPECT_TRUE(sim.IsAlive());
    // At 1.25 seconds, particles emitted before 0.25 have outlived their one second, while those
    // emitted between 0.25 and the stop at 0.5 are still there.
    Advance(sim, 0.75f);
    EXPECT_LT(sim.particleCount(), live) << "emitted particles fade out by themselves";
    EXPECT_GT(sim.particleCount(), 0);
    Advance(sim, 1);
    EXPECT_FALSE(sim.IsAlive());

    sim.Play();
    Advance(sim, 0.5f);
    sim.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(sim.particleCount(), 0);
    sim.Play();
    Advance(sim, 0.5f);
    sim.Clear();
    EXPECT_EQ(sim.particleCount(), 0);
    EXPECT_TRUE(sim.isPlaying()) << "clearing does not stop";
}

TEST(ParticleSimulation, GravityModifierAndSimulationSpeedScaleTheMotion) {
    auto sim = Seeded(0, 10);
    // Without a start speed the velocity comes from gravity alone: half of 9.81 after one second.
    sim.settings.startSpeed = 0;
    sim.settings.gravityModifier = 0.5f;
    sim.Emit(1);
    Advance(sim, 1);
    EXPECT_NEAR(sim.particles()[0].velocity.y, -9.81f * 0.5f, 1e-3);

    auto fast = Seeded(0, 10);
    fast.settings.startSpeed = 2;
    fast.settings.shape.shapeType = ParticleShapeType::Point;
    // One second passed in counts as two: the particle moves 2 x 2 = 4 units along +z and has 10 -
    // 2 = 8 seconds left.
    fast.settings.simulationSpeed = 2;
    fast.Emit(1);
    Advance(fast, 1);
    EXPECT_NEAR(fast.particles()[0].position.z, 4, 1e-3);
    EXPECT_NEAR(fast.particles()[0].remainingLifetime, 8, 1e-3);
}

TEST(ParticleSimulation, ParticlesSpinFromTheirStartRotationAndDriftWithTheVelocityOverLifetime) {
    auto sim = Seeded(0, 10);
    sim.settings.shape.shapeType = ParticleShapeType::Point;
    sim.settings.startSpeed = 1;  // along +z
    sim.settings.startRotation = {10, 20};
    sim.settings.rotationOverLifetime = 90;
    sim.settings.velocityOverLifetime = {0.5f, 0, 0};
    sim.Emit(1);
    // Read before the first step, because the start angle is a random pick from 10 to 20. Two
    // seconds at 90 degrees each then add 180 to it.
    const float start = sim.particles()[0].rotation;
    EXPECT_TRUE(start >= 10 && start <= 20) << start;
    Advance(sim, 2);
    const Particle& p = sim.particles()[0];
    EXPECT_NEAR(p.rotation, start + 180, 1e-2);
    EXPECT_NEAR(p.position.x, 1, 1e-3) << "the drift moves it";
    EXPECT_NEAR(p.position.z, 2, 1e-3);
    EXPECT_NEAR(p.velocity.x, 0, 1e-6) << "without changing its own velocity";
}

TEST(ParticleSimulation, ShapesPlaceAndAimTheParticles) {
    auto cone = Seeded(0, 10);
    // Without an opening angle, particles fly parallel to the axis. Turning by -90 degrees about x
    // takes +z to +y and lays the disc they start from into the plane y = 0.
    cone.settings.shape.angle = 0;
    cone.settings.shape.radius = 0.5f;
    cone.settings.shape.rotation = {-90, 0, 0};  // the cone's +z turned up
    cone.Emit(50);
    for (const Particle& p : cone.particles()) {
        EXPECT_NEAR(glm::dot(glm::normalize(p.velocity), Vector3(0, 1, 0)), 1, 1e-3);
        // No step has run since Emit, so these are still the start positions.
        EXPECT_NEAR(p.position.y, 0, 1e-4);
        EXPECT_LE(glm::length(p.position), 0.5f + 1e-4f);
    }
    auto sphere = Seeded(0, 10);
    sphere.settings.shape.shapeType = ParticleShapeType::Sphere;
    sphere.settings.shape.radius = 2;
    sphere.Emit(50);
    for (const Particle& p : sphere.particles()) {
        EXPECT_LE(glm::length(p.position), 2 + 1e-4f);
        // A dot product of zero or more means the velocity does not point back towards the centre.
        EXPECT_GE(glm::dot(p.position, p.velocity), 0) << "outward";
    }
    auto box = Seeded(0, 10);
    box.settings.shape.shapeType = ParticleShapeType::Box;
    // The scale gives full edge lengths, so positions reach half of it to either side: 1, 2 and 3.
    box.settings.shape.scale = {2, 4, 6};
    box.Emit(50);
    for (const Particle& p : box.particles())
        EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(p.position), Vector3(1, 2, 3))));
}

TEST(ParticleSimulation, WorldSpaceParticlesStartAtTheEmitterAndStayBehind) {
    auto sim = Seeded(0, 10);
    sim.settings.simulationSpace = ParticleSimulationSpace::World;
    sim.settings.shape.shapeType = ParticleShapeType::Point;
    sim.settings.startSpeed = 0;
    const Matrix4x4 here = glm::translate(Matrix4x4(1), Vector3(5, 0, 0));
    sim.Emit(1, here);
    // The emitter moves from x = 5 to x = 9. Without start speed or gravity, only following the
    // emitter could shift the particle, and in world space it must not.
    Advance(sim, 0.5f, glm::translate(Matrix4x4(1), Vector3(9, 0, 0)), Vector3(0));
    EXPECT_EQ(sim.particles()[0].position, Vector3(5, 0, 0));
}

TEST(ParticleSimulation, PrewarmStartsFullAndSeedsRepeat) {
    auto warm = Seeded(20, 1);
    warm.settings.prewarm = true;
    warm.Play();
    // Play alone has to fill the effect: 20 per second living one second make about 20 alive at a
    // time.
    EXPECT_NEAR(warm.particleCount(), 20, 2);

    // Both use the same seed. The size range forces a random pick, so equal sizes show that the
    // sequences match.
    auto a = Seeded(0, 5), b = Seeded(0, 5);
    a.settings.startSize = {1, 3};
    b.settings.startSize = {1, 3};
    a.Emit(5);
    b.Emit(5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_EQ(a.particles()[i].startSize, b.particles()[i].startSize);
        EXPECT_EQ(a.particles()[i].randomSeed, b.particles()[i].randomSeed);
    }
}

TEST(ParticleSimulation, ParticlesAreReadAndWrittenBack) {
    auto sim = Seeded(0, 5);
    sim.Emit(3);
    std::vector<Particle> copy(sim.particles().begin(), sim.particles().end());
    copy[0].position = {1, 2, 3};
    copy[1].remainingLifetime = 0;  // written back dead: dropped
    sim.SetParticles(copy);
    ASSERT_EQ(sim.particleCount(), 2);
    EXPECT_EQ(sim.particles()[0].position, Vector3(1, 2, 3));
    // The limit also holds for particles written back: the copy has two live ones and one is kept.
    sim.settings.maxParticles = 1;
    sim.SetParticles(copy);
    EXPECT_EQ(sim.particleCount(), 1);
}

TEST(ParticleSimulation, ReportsParticlesEnteringTriggerVolumesOnce) {
    auto sim = Seeded(0, 10);
    sim.settings.shape.shapeType = ParticleShapeType::Point;
    sim.settings.startSpeed = 1;  // along +z
    sim.Emit(1);
    const Matrix4x4 emitter = glm::translate(Matrix4x4(1), Vector3(0, 0, 10));
    // Volume 0 is a band that the particle enters and leaves again; volume 1 has no far end, so it
    // stays inside. The heights are world positions: a local z of 0.5 arrives here as 10.5.
    auto inBand = [](std::size_t volume, Vector3 p) {
        return volume == 0 ? p.z >= 10.5f && p.z <= 11 : p.z >= 10.8f;
    };
    std::vector<int> entries(2, 0);
    // In 90 frames, 1.5 seconds, the particle gets to z = 11.5. It spends many frames inside each
    // volume, yet only the step across the border may count.
    for (int i = 0; i < 90; ++i) {
        sim.Simulate(frame, emitter, Vector3(0));
        const auto entered = sim.CheckTriggers(2, inBand, emitter);
        for (int v = 0; v < 2; ++v) entries[v] += static_cast<int>(entered[v].size());
    }
    EXPECT_EQ(entries, (std::vector<int>{1, 1}));
}

TEST(ParticleSimulation, ColourAndSizeChangeOverTheLifetime) {
    auto sim = Seeded(0, 2);
    sim.settings.startColor = Color::Red();
    sim.settings.colorOverLifetime.colorKeys = {{Color::White(), 0}, {Color::Black(), 1}};
    sim.settings.colorOverLifetime.alphaKeys = {{1, 0}, {0, 1}};
    sim.settings.sizeOverLifetimeEnabled = true;
    sim.settings.sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    sim.Emit(1);
    // Half of the two-second lifetime, where the gradient and the size curve are at 0.5. Red
    // starts at 1, so the mixed colour has 0.5 left in it.
    Advance(sim, 1);
    const Particle& p = sim.particles()[0];
    EXPECT_NEAR(sim.CurrentColor(p).a, 0.5f, 0.02f);
    EXPECT_NEAR(sim.CurrentColor(p).r, 0.5f, 0.02f);
    EXPECT_NEAR(sim.CurrentSize(p), 0.5f, 0.02f);
}

}  // namespace
