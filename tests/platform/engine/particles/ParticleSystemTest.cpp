/*
 * Checks the particle component within a world: control of child effects, pausing, trigger
 * callbacks and drawing. AddEffect creates effects that start emitting at once, and the world's
 * frames then move them on. Colliders are tested through a function set for the class as a whole,
 * so the trigger test installs its own and removes it at the end. The last test renders a cloud
 * and judges it by counting pixels.
 */
#include "platform/engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/engine/particles/ParticleSystemRenderer.h"
#include "platform/engine/render/RenderWorldFixture.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

ParticleSystem& AddEffect(const char* name, Transform* parent = nullptr, float rate = 10) {
    auto& object = CreateObject(name, parent);
    auto* effect = object.AddComponent<ParticleSystem>();
    effect->settings.useAutoRandomSeed = false;
    effect->settings.rateOverTime = rate;
    // Longer than the tests run, so a count shows how much was emitted: about 10 after one second
    // at the default rate.
    effect->settings.startLifetime = 100;
    effect->Play(false);
    return *effect;
}

TEST(ParticleSystem, PlaysStopsAndClearsWithItsChildren) {
    TestWorld test;
    ParticleSystem& parent = AddEffect("Burst");
    ParticleSystem& child = AddEffect("Sparks", &parent.transform());
    EXPECT_TRUE(parent.sceneObject().GetComponent<ParticleSystemRenderer>()) << "a renderer comes with it";
    test.RunFor(1);
    EXPECT_NEAR(parent.particleCount(), 10, 1);
    EXPECT_NEAR(child.particleCount(), 10, 1);

    parent.Stop(false);
    EXPECT_FALSE(parent.isPlaying());
    EXPECT_TRUE(child.isEmitting()) << "only the parent was asked";
    // The parent has already stopped, but the call must still clear its particles and reach the
    // child, which was left playing.
    parent.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_FALSE(child.isPlaying());

    // Without an argument, Play and Clear take the children along, as the checks on the child
    // show.
    parent.Play();
    test.RunFor(0.5);
    EXPECT_GT(child.particleCount(), 0);
    parent.Clear();
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_TRUE(child.isPlaying());

    child.sceneObject().SetActive(false);
    EXPECT_FALSE(child.isPlaying()) << "an inactive effect stops and clears";
}

TEST(ParticleSystem, PauseFreezesParticlesAndPlayGoesOnFromThere) {
    TestWorld test;
    ParticleSystem& effect = AddEffect("Food");
    test.RunFor(0.5);
    std::vector<Particle> before, after;
    effect.Pause();
    // Copied after Pause, so a later difference could only come from frames that ran while paused.
    effect.GetParticles(before);
    test.RunFor(1);
    effect.GetParticles(after);
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(effect.isPaused());
    EXPECT_EQ(after.size(), before.size()) << "no emission while paused";
    EXPECT_EQ(after.front().position, before.front().position) << "nor movement";
    effect.Play();
    EXPECT_FALSE(effect.isPaused());
    test.RunFor(0.5);
    // Particles from before the pause are still alive, so resumed emission has to raise the count
    // above the copy.
    EXPECT_GT(effect.particleCount(), static_cast<int>(before.size()));
}

// Counts OnParticleTrigger calls and makes the entering particles transparent.
struct FadeOnEnter : Component {
    int calls = 0;
    void OnParticleTrigger() override {
        ++calls;
        auto* effect = sceneObject().GetComponent<ParticleSystem>();
        // The list is a copy; changing its colours has no effect on the live particles until
        // SetEnteredParticles writes it back.
        std::vector<Particle> entered;
        effect->GetEnteredParticles(entered);
        for (Particle& p : entered) p.startColor.a = 0;
        effect->SetEnteredParticles(entered);
    }
};

TEST(ParticleSystem, ReportsParticlesEnteringTriggerColliders) {
    TestWorld test;
    // Treats a collider as a sphere of radius 0.5 around its object's position. That is why a
    // plain Behaviour can serve as the collider below.
    ParticleSystem::SetVolumeTest([](Component& collider, Vector3 p) {
        return glm::distance(collider.transform().position(), p) < 0.5f;
    });
    ParticleSystem& stream = AddEffect("Stream", nullptr, 0);
    stream.settings.shape.shapeType = ParticleShapeType::Point;
    stream.settings.startSpeed = 2;  // along +z
    auto* fade = stream.sceneObject().AddComponent<FadeOnEnter>();
    auto& surface = CreateObject("WaterSurface");
    surface.transform().SetPosition({0, 0, 2});
    stream.triggerColliders.push_back(surface.AddComponent<Behaviour>());
    // The three start together from one point at speed 2. They reach the sphere around z = 2 after
    // about 0.75 seconds and leave it after about 1.25, well within the two seconds run.
    stream.Emit(3);
    test.RunFor(2);
    EXPECT_EQ(fade->calls, 1) << "all three enter together, once";
    for (const Particle& p : stream.simulation().particles()) EXPECT_EQ(p.startColor.a, 0);
    // The function outlasts this world, so it is reset to keep it from acting on later tests.
    ParticleSystem::SetVolumeTest(nullptr);
}

using ParticleRendering = RenderWorldFixture;

TEST_F(ParticleRendering, DrawsParticlesAsCameraFacingQuads) {
    AddCamera(Color::Black());
    auto& object = CreateObject("Cloud");
    object.transform().SetEulerAngles({0, 90, 0});  // quads still face the camera
    auto* cloud = object.AddComponent<ParticleSystem>();
    cloud->settings.useAutoRandomSeed = false;
    cloud->settings.startSpeed = 0;
    cloud->settings.startColor = Color::Red();
    cloud->settings.startSize = 0.5f;
    cloud->settings.shape.shapeType = ParticleShapeType::Sphere;
    cloud->settings.shape.radius = 2;
    cloud->Emit(2000);
    const auto image = Frame();
    auto reddish = [](Color c) { return c.r > 0.5f && c.g < 0.1f; };
    int inside = 0, outside = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Distance from the image centre in pixels. The radius of 2 covers about 60, so a quad
            // of size 0.5 centred on the rim reaches some 7.5 further; the limit of 70 leaves room
            // for that.
            const float d = std::hypot(x - width / 2.0f, y - height / 2.0f);
            if (reddish(image->GetPixel(x, y))) (d < 70 ? inside : outside)++;
        }
    EXPECT_GT(inside, 5000) << "the sphere of particles is filled";
    EXPECT_EQ(outside, 0) << "nothing beyond its radius (about 60 pixels)";
}

}  // namespace
