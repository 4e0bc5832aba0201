/*
 * Steps small scenes and checks which collision and trigger hooks run, on which objects and in
 * what order. A recording behaviour sits on the objects under test and turns each hook into a line
 * of text, and the tests compare those lines once the world has run. Boxes made here have no body,
 * so they stay put while balls fall, fly or are dragged into them. Objects, log components and
 * hooks must be in place before the first run, because contacts are reported only while the world
 * steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/Physics.h"
#include "support/TestWorld.h"

using namespace engine;
using physics_test::Ball;
using physics_test::Box;

namespace {

// Records every contact and trigger hook with the other side's name.
struct ContactLog : Behaviour {
    // Kept in the order the hooks ran, each entry being the kind of hook followed by the other
    // side's name, so a test can compare the front, the back or the whole sequence.
    std::vector<std::string> events;
    // Copies of the collisions given to the enter hook, so that points and velocities can be read
    // after the hook has returned. Entry n belongs to the nth "enter" line.
    std::vector<Collision> enters;
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("enter " + c.sceneObject().name);
        enters.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override {
        // A lasting contact may report many times, so a line equal to the last one is dropped:
        // enter, stay, stay, exit is logged as enter, stay, exit. The empty check must come first,
        // since back() on an empty vector is undefined.
        if (events.empty() || events.back() != "stay " + c.sceneObject().name) events.push_back("stay " + c.sceneObject().name);
    }
    void OnCollisionExit(const Collision& c) override { events.push_back("exit " + c.sceneObject().name); }
    void OnTriggerEnter(Collider& other) override { events.push_back("trigger enter " + other.name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("trigger exit " + other.name()); }
};

class ContactsTest : public ::testing::Test {
protected:
    TestWorld test;
};

TEST_F(ContactsTest, ContactsReachBothObjectsWithPointsAndVelocity) {
    // With no gravity both balls stay on the x axis, so A's velocity alone decides where and how
    // fast they meet.
    Physics::SetGravity({0, 0, 0});
    SceneObject& a = Ball("A", {-2, 0, 0});
    SceneObject& b = Ball("B", {2, 0, 0});
    auto* logA = a.AddComponent<ContactLog>();
    auto* logB = b.AddComponent<ContactLog>();
    a.GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
    // The centres start 4 apart and the radii take up 1, so a gap of 3 closes at 3 a second in
    // about one second. The assertion ends the test on failure, because front() below needs an
    // entry.
    ASSERT_TRUE(test.RunUntil([&] { return !logA->events.empty(); }, 3));
    ASSERT_FALSE(logB->events.empty()) << "the same step tells both sides";
    EXPECT_EQ(logA->events.front(), "enter B");
    EXPECT_EQ(logB->events.front(), "enter A");
    const Collision& seenByB = logB->enters.front();
    EXPECT_EQ(seenByB.rigidbody, a.GetComponent<Rigidbody>());
    ASSERT_GT(seenByB.contactCount(), 0);
    // B's centre is at 2 and its radius is 0.5, so its near side lies at x 1.5.
    EXPECT_NEAR(seenByB.GetContact(0).point.x, 1.5f, 0.1f) << "where the spheres meet";
    EXPECT_GT(seenByB.GetContact(0).normal.x, 0.9f) << "from A toward B";
    // The relative velocity is the other side's minus the listener's own, taken from before the
    // impact: 3 - 0 for B, 0 - 3 for A. The sign therefore depends on who listens.
    EXPECT_NEAR(seenByB.relativeVelocity.x, 3.0f, 0.01f) << "A came at B at 3 units a second";
    EXPECT_NEAR(logA->enters.front().relativeVelocity.x, -3.0f, 0.01f);
}

TEST_F(ContactsTest, RestingContactBeginsStaysAndEnds) {
    Box("Floor", {0, 0, 0}, {10, 1, 10});
    // The floor's top is at 0.5 and the ball's lowest point at 0.7, so it drops 0.2 and touches
    // after about 0.2 seconds, leaving most of the run for resting.
    SceneObject& ball = Ball("Ball", {0, 1.2f, 0});
    auto* log = ball.AddComponent<ContactLog>();
    test.RunFor(1);
    ASSERT_GE(log->events.size(), 2u);
    EXPECT_EQ(log->events[0], "enter Floor");
    EXPECT_EQ(log->events[1], "stay Floor");
    // Thrown up at 5, the ball needs about one second to come down again, so half a second later
    // it is still in the air and the exit is the last thing logged.
    ball.GetComponent<Rigidbody>()->SetVelocity({0, 5, 0});
    test.RunFor(0.5);
    EXPECT_EQ(log->events.back(), "exit Floor");
}

TEST_F(ContactsTest, TriggerReportsBeginAndEndAndStopsNothing) {
    SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    auto* zoneLog = zone.AddComponent<ContactLog>();
    // The zone reaches from y -1 to 1, so this ball enters with its centre near 1.25 and leaves
    // near -1.25. Two seconds of free fall cover about 19.6, far more than needed for both.
    SceneObject& ball = Ball("Ball", {0, 3, 0}, 0.25f);
    auto* ballLog = ball.AddComponent<ContactLog>();
    test.RunFor(2);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"trigger enter Ball", "trigger exit Ball"}));
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"trigger enter Zone", "trigger exit Zone"}));
    EXPECT_LT(ball.transform().position().y, -2.0f) << "fell through the trigger";
}

TEST_F(ContactsTest, KinematicBodyDraggedIntoAStaticTriggerIsReported) {
    SceneObject& pile = Box("Pile", {0, 0, 0}, {1, 1, 1});
    pile.GetComponent<BoxCollider>()->isTrigger = true;
    auto* pileLog = pile.AddComponent<ContactLog>();
    SceneObject& leaf = Ball("Leaf", {3, 0, 0}, 0.1f);
    leaf.GetComponent<Rigidbody>()->isKinematic = true;
    // The first steps see the leaf 3 units away, so the overlap comes from the move below and not
    // from the way the scene was built.
    test.RunFrames(2);
    leaf.transform().SetPosition({0, 0, 0});
    test.RunFrames(2);
    // Comparing the whole list also shows that the trigger sends no exit while the leaf stays
    // inside.
    EXPECT_EQ(pileLog->events, (std::vector<std::string>{"trigger enter Leaf"}));
}

TEST_F(ContactsTest, ChildColliderContactsAlsoReachTheBodysObject) {
    Box("Floor", {0, 0, 0}, {10, 1, 10});
    SceneObject& cart = CreateObject("Cart");
    cart.transform().SetPosition({0, 2, 0});
    auto* cartLog = cart.AddComponent<ContactLog>();
    // The cart has the body but no collider of its own; the wheel's sphere is the only shape that
    // can touch the floor. One contact must therefore reach both the collider's object and the
    // body's object.
    cart.AddComponent<Rigidbody>();
    SceneObject& wheel = CreateObject("Wheel", &cart.transform());
    wheel.AddComponent<SphereCollider>();
    auto* wheelLog = wheel.AddComponent<ContactLog>();
    test.RunFor(1);
    ASSERT_FALSE(cartLog->events.empty());
    EXPECT_EQ(cartLog->events.front(), "enter Floor");
    ASSERT_FALSE(wheelLog->events.empty());
    EXPECT_EQ(wheelLog->events.front(), "enter Floor");
}

TEST_F(ContactsTest, DisabledComponentsHearNothingAndHooksMayDestroy) {
    Box("Floor", {0, 0, 0}, {10, 1, 10});
    SceneObject& ball = Ball("Ball", {0, 1.2f, 0});
    auto* log = ball.AddComponent<ContactLog>();
    // Contact does take place in this test, as the floor's destruction proves, so an empty log can
    // only mean that the disabled component was passed over.
    log->SetEnabled(false);
    struct DestroyOnContact : Behaviour {
        // Destroys the other side while its contact is still being reported, so the physics code
        // must cope with an object going away in the middle of a hook.
        void OnCollisionEnter(const Collision& c) override { Destroy(&c.sceneObject()); }
    };
    ball.AddComponent<DestroyOnContact>();
    test.RunFor(1);
    EXPECT_TRUE(log->events.empty());
    EXPECT_EQ(FindObject("Floor"), nullptr) << "the floor was destroyed from the hook";
    EXPECT_LT(ball.transform().position().y, 0.0f) << "and the ball falls on";
}

}  // namespace
