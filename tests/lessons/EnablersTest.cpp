/*
 * Checks that page loader scripts switch a controller on and off together with themselves and undo
 * what they changed. The controllers are counting fakes registered under type names, so a test
 * places a fake and a loader in a scene, toggles the loader or its object, and reads the fake's
 * counters and enabled flag. One test has no controller and reads the gravity held by Physics
 * instead; that value is global, so the test sets its starting point itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lessons/enablers/ARRopeLoader.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/Physics.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

// Stand-ins for the controllers of later pages: count the calls an enabler makes.
template <int Kind>
struct FakeController : Behaviour {
    int ropes = 0, clears = 0, resets = 0;
    bool enabledAtReset = false;
    void MakeRope() { ++ropes; }
    void ClearRope() { ++clears; }
    // Copies the flag at the moment of the call, so a test can tell a reset made before the
    // controller was disabled from one made after it.
    void ResetField() { ++resets, enabledAtReset = enabled; }
    static void Describe(TypeBuilder<FakeController<Kind>>& t) { PAGELUME_OPERATIONS(t, MakeRope, ClearRope, ResetField); }
};

class EnablersTest : public ::testing::Test {
protected:
    // Kind makes the three fakes distinct types, so each can have a registry name of its own. They
    // are registered before a test body calls page.Script.
    EnablersTest() {
        TypeRegistry::Global().Register<Rope>("RopeController");
        TypeRegistry::Global().Register<Moon>("ARMoonController");
        TypeRegistry::Global().Register<Cloud>("CloudTouch");
    }
    using Rope = FakeController<0>;
    using Moon = FakeController<1>;
    using Cloud = FakeController<2>;
    LessonFixture page;
    // Refers into page, which must stay declared above it because members are built in declaration
    // order.
    TestWorld& test = page.test();
};

TEST_F(EnablersTest, TheControllerRunsExactlyWhileTheEnablersObjectIsActive) {
    SceneObject& moon = page.Object("Moon");
    auto& controller = page.Add<Moon>(&moon);
    controller.SetEnabled(false);  // its own saved flag does not matter
    page.Script(moon, "ARMoonLoader", Json::object());
    EXPECT_TRUE(controller.enabled);
    moon.SetActive(false);
    EXPECT_FALSE(controller.enabled);
}

TEST_F(EnablersTest, TheRopeIsBuiltOnceAfterItsDelayEvenWhenEnabledAgainBefore) {
    SceneObject& rope = page.Object("Rope");
    auto& controller = page.Add<Rope>(&rope);
    auto& loader = dynamic_cast<ARRopeLoader&>(page.Script(rope, "ARRopeLoader", {{"RopeScript", {{"ref", "Rope"}}}}));
    test.RunFrames(1);
    loader.SetEnabled(false);
    loader.SetEnabled(true);  // before the first delay: nothing
    EXPECT_EQ(controller.ropes, 0);
    test.RunFor(1.1);
    EXPECT_EQ(controller.ropes, 1);
    EXPECT_TRUE(controller.enabled);
    loader.SetEnabled(false);
    // The first clear came from the disabling during the delay, when no rope had been built yet;
    // this is the second.
    EXPECT_EQ(controller.clears, 2) << "each disabling clears the rope";
    EXPECT_FALSE(controller.enabled);
    loader.SetEnabled(true);
    EXPECT_EQ(controller.ropes, 2) << "after the first load enabling builds at once";
}

TEST_F(EnablersTest, TheFrogGameResetsItsFieldBeforeItsControllerStops) {
    SceneObject& pond = page.Object("Pond");
    auto& controller = page.Add<Moon>(&pond);
    page.Script(pond, "ARFrogEatLoader", {{"TouchScript", {{"ref", "Pond"}}}});
    pond.SetActive(false);
    EXPECT_EQ(controller.resets, 1);
    EXPECT_TRUE(controller.enabledAtReset);
    EXPECT_FALSE(controller.enabled);
}

TEST_F(EnablersTest, TheCloudPageTakesItsControllerFromTheTouchAreaAndKeepsTheBlockerHidden) {
    SceneObject& area = page.Object("TouchArea");
    auto& controller = page.Add<Cloud>(&area);
    SceneObject& block = page.Object("TouchBlock");
    SceneObject& clouds = page.Object("Clouds");
    clouds.AddComponent<ParticleSystem>();
    SceneObject& sky = page.Object("Sky");
    page.Script(sky, "ARCloudLoader",
                {{"TouchArea", {{"ref", "TouchArea"}}}, {"TouchBlock", {{"ref", "TouchBlock"}}}, {"CloudSystems", {{{"ref", "Clouds"}}}}});
    EXPECT_FALSE(block.activeSelf());
    EXPECT_TRUE(clouds.GetComponent<ParticleSystem>()->isPlaying());
    // Shown again by hand, so the check below proves that deactivating the page hides it, not that
    // it was still hidden from the start.
    block.SetActive(true);
    sky.SetActive(false);
    EXPECT_FALSE(block.activeSelf());
    EXPECT_FALSE(controller.enabled);
    EXPECT_FALSE(clouds.GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(EnablersTest, GravityTurnsIntoThePageAndComesBackWhenThePageIsLost) {
    Physics::SetGravity(Vector3(0, -9.81f, 0));
    SceneObject& magnet = page.Object("Magnet");
    page.Script(magnet, "ARMagnetLoader", Json::object());
    EXPECT_EQ(Physics::gravity(), Vector3(0, 0, 9.81f));
    SceneObject& volcano = page.Object("Volcano");
    page.Script(volcano, "ARVolcanoLoader", Json::object());
    volcano.SetActive(false);
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0)) << "disabling sets it back";
    volcano.SetActive(true);
    // Turns gravity by hand once more, so the last check cannot pass on a value left over from the
    // earlier disabling.
    Physics::SetGravity(Vector3(0, 0, 9.81f));
    Destroy(&magnet);
    Destroy(&volcano);
    test.RunFrames(1);
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0)) << "the page's experience is gone";
}

}  // namespace
