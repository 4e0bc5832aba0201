/*
 * Casts rays at colliders and feeds pointer, touch and tap input to them. The fixture fixes the
 * screen size and puts a tagged camera at the origin, so screen point (100, 50) looks straight
 * down +z, where most targets stand. Input tests attach a logging behaviour that writes to one
 * list shared by the whole file, and compare that list with the expected order of hooks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "support/TestWorld.h"

using namespace engine;
using physics_test::Box;

namespace {

// One list for all objects keeps the order of hooks across them. It outlives each test, so SetUp
// has to clear it.
std::vector<std::string> taps;

struct TapLog : Behaviour {
    void OnMouseDown() override { taps.push_back("down " + name()); }
    void OnMouseEnter() override { taps.push_back("enter " + name()); }
    void OnMouseExit() override { taps.push_back("exit " + name()); }
    void OnMouseDrag() override { taps.push_back("drag " + name()); }
};

class RaycastTest : public ::testing::Test {
protected:
    // The main camera at the origin looking along +z at a 200 x 100 screen.
    void SetUp() override {
        taps.clear();
        Screen::SetSize({200, 100});
        SceneObject& o = CreateObject("Main Camera");
        // Taps find their camera by this tag, so without it they hit nothing.
        o.tag = "MainCamera";
        camera = o.AddComponent<Camera>();
    }
    // The screen size is static and outlasts the fixture, so it is set back for tests that run
    // later in the same process.
    void TearDown() override { Screen::SetSize({540, 960}); }
    TestWorld test;
    Camera* camera = nullptr;
};

TEST_F(RaycastTest, RayThroughTheScreenCentreHitsTheFirstCollider) {
    Box("Near", {0, 0, 5}, {1, 1, 1});
    Box("Far", {0, 0, 10}, {1, 1, 1});
    const Ray ray = camera->ScreenPointToRay({100, 50, 0});
    const auto hit = Physics::Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->sceneObject().name, "Near");
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    // Distance counts from the ray's own origin, which for a camera ray need not be the camera's
    // position.
    EXPECT_NEAR(hit->distance, glm::distance(ray.origin, hit->point), 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(ray, 4.0f)) << "too short to reach";
    EXPECT_EQ(PhysicsWorld::Current().RaycastAll(ray).size(), 2u);
}

TEST_F(RaycastTest, ScreenPointsOffCentreFollowTheLens) {
    // The top-right corner of a 60-degree view at distance 10: y = tan(30) x 10.
    const float y = std::tan(glm::radians(30.0f)) * 10;
    // The screen is twice as wide as high, so the corner lies at x = 2y, about (11.5, 5.8) at
    // depth 10.
    Box("Corner", {2 * y, y, 10}, {0.2f, 0.2f, 0.2f});
    const auto hit = Physics::Raycast(camera->ScreenPointToRay({200, 100, 0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->sceneObject().name, "Corner");
    // The hit is on the box's near face, not at its centre, but every point along the ray projects
    // to the same pixel, so the corner comes back.
    const Vector3 back = camera->WorldToScreenPoint(hit->point);
    EXPECT_NEAR(back.x, 200, 0.5f);
    EXPECT_NEAR(back.y, 100, 0.5f);
}

TEST_F(RaycastTest, LayerTwoIsNeverHitAndTriggersCanBeSkipped) {
    Box("Hidden", {0, 0, 3}, {1, 1, 1}).layer = kIgnoreRaycastLayer;
    Box("Zone", {0, 0, 5}, {1, 1, 1}).GetComponent<BoxCollider>()->isTrigger = true;
    Box("Wall", {0, 0, 7}, {1, 1, 1});
    // Along this ray stand Hidden at 3, Zone at 5 and Wall at 7. Each query returns the nearest
    // one that its mask and trigger rule let through.
    const Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Physics::Raycast(ray)->sceneObject().name, "Zone") << "triggers are hit by default";
    EXPECT_EQ(Physics::Raycast(ray, 100, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore)->sceneObject().name,
              "Wall");
    // Changes what a cast does when it names no trigger rule of its own, so the same plain call
    // now passes through Zone.
    PhysicsWorld::Current().queriesHitTriggers = false;
    EXPECT_EQ(Physics::Raycast(ray)->sceneObject().name, "Wall");
    EXPECT_EQ(Physics::Raycast(ray, 100, ~0, QueryTriggerInteraction::Collide)->sceneObject().name, "Hidden")
        << "an explicit mask can name layer 2";
}

TEST_F(RaycastTest, EachShapeIsHitWhereItIsAtItsObjectsScale) {
    SceneObject& quad = CreateObject("Quad");
    quad.transform().SetPosition({0, 0, 5});
    // Two triangles sharing the corners 0 and 2 make a square from -1 to 1, so 0.9 hits and 1.1
    // misses.
    quad.AddComponent<MeshCollider>()->SetMesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 2, 0, 2, 3});
    SceneObject& pill = CreateObject("Pill");
    pill.transform().SetPosition({10, 0, 5});
    pill.AddComponent<CapsuleCollider>();  // radius 0.5, height 2 along y
    SceneObject& ball = CreateObject("Ball");
    ball.transform().SetPosition({20, 0, 5});
    ball.transform().SetLocalScale({2, 2, 2});
    ball.AddComponent<SphereCollider>();  // radius 0.5 at scale 2
    // The capsule's straight part ends 0.5 from its centre, so a ray at y 0.9 meets the cap 0.4
    // above that: sqrt(0.25 - 0.16) = 0.3 in front of z 5. The scaled ball has radius 1, and at y
    // 0.99 its surface is sqrt(1 - 0.98), about 0.14, in front.
    const struct {
        Vector3 origin;
        const char* hit;  // nullptr: a miss
        float z;
    } cases[] = {{{0.9f, 0.9f, 0}, "Quad", 5},   {{1.1f, 0, 0}, nullptr, 0},  {{10, 0.9f, 0}, "Pill", 5 - 0.3f},
                 {{10, 1.1f, 0}, nullptr, 0},    {{20, 0, 0}, "Ball", 4},     {{20, 0.99f, 0}, "Ball", 5 - 0.14f}};
    for (const auto& c : cases) {
        const auto hit = Physics::Raycast(Ray{c.origin, {0, 0, 1}});
        // Asserted before the hit is read, so an unexpected miss ends the test instead of
        // dereferencing an empty optional. Expected misses go on to the next case.
        ASSERT_EQ(hit.has_value(), c.hit != nullptr) << c.origin.x << ", " << c.origin.y;
        if (!hit) continue;
        EXPECT_EQ(hit->sceneObject().name, c.hit);
        EXPECT_NEAR(hit->point.z, c.z, 0.02f) << c.hit;
    }
}

TEST_F(RaycastTest, DisabledAndMovedCollidersAreSeenAtOnce) {
    SceneObject& box = Box("Box", {0, 0, 5}, {1, 1, 1});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(Physics::Raycast(ray));
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    // No frame has run since the collider was disabled, so the query itself must already leave it
    // out.
    EXPECT_FALSE(Physics::Raycast(ray));
    EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 0);
    EXPECT_EQ(box.GetComponent<BoxCollider>()->bounds().size(), Vector3(0));
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    // The box now covers y 2.5 to 3.5, clear of the ray along y 0.
    box.transform().SetPosition({0, 3, 5});
    test.RunFrames(1);
    EXPECT_FALSE(Physics::Raycast(ray));
    const Bounds b = box.GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.center.y, 3.0f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-3f);
}

TEST_F(RaycastTest, TapRunsTheColliderHookUnlessScreenUiTakesIt) {
    Box("Button3D", {0, 0, 5}, {1, 1, 1}).AddComponent<TapLog>();
    // Stands off to the side, so a hook that ran on more than the collider under the tap would
    // show up in the list.
    Box("Elsewhere", {3, 0, 5}, {1, 1, 1}).AddComponent<TapLog>();
    EXPECT_TRUE(PhysicsWorld::Current().TapAt({100, 50}));
    EXPECT_EQ(taps, (std::vector<std::string>{"down Button3D"}));
    // At this height the ray drops about 0.52 per unit of depth, so it is near y -2.3 at the box's
    // front face, well below its lower edge at -0.5.
    EXPECT_FALSE(PhysicsWorld::Current().TapAt({100, 5})) << "nothing under the bottom edge";
    // The main camera is looked up again for each tap, so changing the tag takes effect at once.
    // It is put back below so that the later miss can only come from the screen button.
    camera->sceneObject().tag = "Untagged";
    EXPECT_FALSE(PhysicsWorld::Current().TapAt({100, 50})) << "no main camera, no ray";
    camera->sceneObject().tag = "MainCamera";
    // A screen button covering the centre of the screen.
    PhysicsWorld::Current().SetScreenUiHitTest([](Vector2 p) { return glm::distance(p, Vector2(100, 50)) < 10; });
    EXPECT_FALSE(PhysicsWorld::Current().TapAt({100, 50}));
    EXPECT_EQ(taps.size(), 1u) << "the button above the collider took the tap";
}

TEST_F(RaycastTest, TheFramesPointerAndTouchesTapColliders) {
    Box("Button3D", {0, 0, 5}, {1, 1, 1}).AddComponent<TapLog>();
    test.Click({100, 50});
    test.Tap({100, 50});
    // The click brings the pointer over the box and presses it, giving enter and down; the touch
    // adds a down without another enter.
    EXPECT_EQ(taps, (std::vector<std::string>{"enter Button3D", "down Button3D", "down Button3D"}));
}

TEST_F(RaycastTest, PointerEntersAndLeavesColliders) {
    Box("Glow", {0, 0, 5}, {1, 1, 1}).AddComponent<TapLog>();
    auto& physics = PhysicsWorld::Current();
    physics.PointerAt(Vector2(100, 50));
    // Still over the same collider, so nothing is logged: enter and exit mark changes only. A
    // point off the box gives an exit, and so does nullopt, which stands for no pointer at all.
    physics.PointerAt(Vector2(101, 50));
    physics.PointerAt(Vector2(100, 5));
    physics.PointerAt(Vector2(100, 50));
    physics.PointerAt(std::nullopt);
    EXPECT_EQ(taps, (std::vector<std::string>{"enter Glow", "exit Glow", "enter Glow", "exit Glow"}));
}

TEST_F(RaycastTest, APressThatBeganOnAColliderDragsItWhileItMovesUntilItLifts) {
    Box("Clay", {0, 0, 5}, {1, 1, 1}).AddComponent<TapLog>();
    // Drops the hover lines and empties the shared list, so each call returns only the presses and
    // drags since the one before.
    const auto pressesAndDrags = [] {
        std::vector<std::string> kept;
        for (const std::string& tap : taps)
            if (!tap.starts_with("enter") && !tap.starts_with("exit")) kept.push_back(tap);
        taps.clear();
        return kept;
    };
    // By x 190 the ray passes about 4.7 to the side at the box's depth, far outside its half width
    // of 0.5, yet the drags go on because the press began on the box.
    test.Drag({100, 50}, {190, 50}, 3);
    EXPECT_EQ(pressesAndDrags(), (std::vector<std::string>{"down Clay", "drag Clay", "drag Clay", "drag Clay"}))
        << "one drag a moving frame, following the press off the collider";
    test.TouchDrag({190, 50}, {100, 50}, 2);
    // The touch drag before this started off the box and adds nothing. This new touch lands on it,
    // which gives the one "down", and holding still for two frames gives no drag.
    test.HoldTouch({100, 50});
    test.RunFrames(2);
    EXPECT_EQ(pressesAndDrags(), (std::vector<std::string>{"down Clay"})) << "a press from elsewhere drags nothing, nor a still one";
}

}  // namespace
