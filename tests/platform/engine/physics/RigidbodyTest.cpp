/*
 * Checks how bodies move: falling, landing, pushes, frozen axes, kinematic motion, and transforms
 * written by code. Tests build a scene, set the body's fields or velocity, run the world for some
 * time or frames, and compare positions and speeds with values worked out by hand. Several switch
 * gravity off so that only the motion under test remains. The order of a step matters too:
 * FixedUpdate runs first, then the simulation, then tasks waiting for the step.
 */
#include <gtest/gtest.h>

#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Physics.h"
#include "support/TestWorld.h"

using namespace engine;
using physics_test::Ball;
using physics_test::Box;

namespace {

class RigidbodyTest : public ::testing::Test {
protected:
    TestWorld test;
};

TEST_F(RigidbodyTest, FallsUnderGravityAndLandsOnAStaticBox) {
    Box("Floor", {0, 0, 0}, {10, 1, 10});
    SceneObject& ball = Ball("Ball", {0, 3, 0});
    // The ball has 2 units to fall before it touches, which takes about 0.64 seconds, so it is
    // still in the air with a speed near 4.9.
    test.RunFor(0.5);
    const float falling = ball.transform().position().y;
    EXPECT_LT(falling, 2.0f) << "half a second of free fall drops about 1.2";
    EXPECT_LT(ball.GetComponent<Rigidbody>()->velocity().y, -3.0f);
    test.RunFor(3);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f) << "rests on the floor's top (0.5) by its radius";
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, BodiesAndCollidersLoadFromADocument) {
    const auto result = LoadDocumentText(R"({"objects": [
        {"name": "Floor", "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]},
        {"name": "Crate", "transform": {"position": [0, 3, 0]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5]}},
            {"type": "Rigidbody", "fields": {"mass": 4, "constraints": 112}}]}]})",
                                         DocumentLoadOptions{});
    // The error text is only evaluated when the assertion fails, so front() is not called on an
    // empty list after a good load.
    ASSERT_TRUE(result.ok()) << result.errors.front();
    test.RunFor(3);
    SceneObject* crate = FindObject("Crate");
    // Half the crate's height, 0.25, on top of the floor's surface at 0.5.
    EXPECT_NEAR(crate->transform().position().y, 0.75f, 0.05f);
    // The document stores constraints as a plain number, 112, which must equal FreezeRotation.
    // Renumbering those flags would change the meaning of saved documents.
    EXPECT_EQ(crate->GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeRotation);
}

TEST_F(RigidbodyTest, GravityTurnsTowardThePageAndBack) {
    SceneObject& ball = Ball("Ball", {0, 0, 0});
    test.RunFor(1);
    Physics::SetGravity({0, 0, 9.81f});
    EXPECT_EQ(Physics::gravity(), Vector3(0, 0, 9.81f));
    // Taken as the new starting point, so that the next second is measured by itself: about 0.5 x
    // 9.81 = 4.9 toward +z, and 9.81 down at the speed already gained.
    const Vector3 turned = ball.transform().position();
    test.RunFor(1);
    const Vector3 moved = ball.transform().position() - turned;
    EXPECT_GT(moved.z, 4.0f) << "falls toward +z now";
    EXPECT_LT(moved.y, -9.0f) << "keeps the downward speed it had";
    Physics::SetGravity({0, -9.81f, 0});
    // Read before the next step runs, so it is the speed gained while gravity pointed along z.
    // With that pull gone it should stay the same.
    const float vz = ball.GetComponent<Rigidbody>()->velocity().z;
    test.RunFor(1);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().z, vz, 0.01f) << "no more pull along z";
}

TEST_F(RigidbodyTest, FrozenAxesStayFrozen) {
    // Turned about z, the slope pushes the ball along x, the frozen axis, and leaves z free.
    Box("Slope", {0, 0, 0}, {10, 1, 10}).transform().SetEulerAngles({0, 0, 30});
    SceneObject& ball = Ball("Ball", {0, 2, 0});
    auto* body = ball.GetComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
    // The 3 along x is there to be ignored: neither a velocity set by code nor the slope may move
    // a frozen axis.
    body->SetVelocity({3, 0, 2});
    test.RunFor(2);
    EXPECT_FLOAT_EQ(ball.transform().position().x, 0.0f) << "x frozen while the slope pushes sideways";
    EXPECT_GT(ball.transform().position().z, 0.5f) << "z still moves";
    const Quaternion q = ball.transform().rotation();
    // q and -q describe the same rotation, so w may be 1 or -1 when nothing has turned.
    EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f) << "no rotation at all";
}

TEST_F(RigidbodyTest, ExplosionPushesBodiesAwayWithFalloff) {
    Physics::SetGravity({0, 0, 0});
    SceneObject& nearBall = Ball("Near", {1, 0, 0});
    SceneObject& farBall = Ball("Far", {-3, 0, 0});
    SceneObject& outside = Ball("Outside", {0, 0, 20});
    // The push fades evenly to zero at radius 5, measured to the body's centre. Measured to the
    // near ball's surface, 0.5 away, it would give 9 and not 8. The impulse shows directly as
    // speed only because these balls have mass 1.
    for (SceneObject* o : {&nearBall, &farBall, &outside})
        o->GetComponent<Rigidbody>()->AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::Impulse);
    test.RunFrames(2);
    const Vector3 vNear = nearBall.GetComponent<Rigidbody>()->velocity();
    const Vector3 vFar = farBall.GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(vNear.x, 8.0f, 0.05f) << "10 x (1 - 1/5) away from the centre";
    EXPECT_NEAR(vFar.x, -4.0f, 0.05f) << "10 x (1 - 3/5), the other way";
    EXPECT_EQ(outside.GetComponent<Rigidbody>()->velocity(), Vector3(0)) << "beyond the radius";
}

TEST_F(RigidbodyTest, ForceModesScaleWithMassOrNot) {
    Physics::SetGravity({0, 0, 0});
    const float dt = 1.0f / 60.0f;
    // Matching the step to the frame makes RunFrames(1) exactly one step, so a lasting force acts
    // for a single dt.
    test.world().time().fixedDeltaTime = dt;  // one step a frame
    // Force and Impulse are divided by the mass, the other two are not; Force and Acceleration are
    // multiplied by dt, the other two are not. That gives about 0.083, 0.167, 5 and 10.
    const struct {
        ForceMode mode;
        float speed;  // after one step, mass 2, push 10
    } cases[] = {{ForceMode::Force, 10 / 2.0f * dt},
                 {ForceMode::Acceleration, 10 * dt},
                 {ForceMode::Impulse, 10 / 2.0f},
                 {ForceMode::VelocityChange, 10}};
    for (const auto& c : cases) {
        SceneObject& ball = Ball("Ball", {0, 0, 0});
        auto* body = ball.GetComponent<Rigidbody>();
        body->mass = 2;
        body->AddForce({10, 0, 0}, c.mode);
        test.RunFrames(1);
        EXPECT_NEAR(body->velocity().x, c.speed, 1e-3f) << static_cast<int>(c.mode);
        // The next case makes its ball at the same spot, so this one has to be gone first or the
        // two would overlap and push each other. The extra frame lets the removal finish.
        Destroy(&ball);
        test.RunFrames(1);
    }
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesOthers) {
    Physics::SetGravity({0, 0, 0});
    SceneObject& pusher = Ball("Pusher", {-2, 0, 0});
    pusher.GetComponent<Rigidbody>()->isKinematic = true;
    SceneObject& ball = Ball("Ball", {0, 0, 0});
    // Sixty moves of 0.05 carry the pusher from -2 to 1. Small moves with a frame after each let
    // it meet the ball and drive it along, where one jump could pass over it.
    for (int i = 0; i < 60; ++i) {
        pusher.transform().Translate({0.05f, 0, 0}, Space::World);
        test.RunFrames(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f) << "nothing moves a kinematic body but its transform";
    EXPECT_NEAR(pusher.GetComponent<Rigidbody>()->position().x, 1.0f, 1e-4f);
    // Two touching balls of radius 0.5 have their centres 1 apart, so with the pusher at 1 the
    // ball should be near 2 or beyond.
    EXPECT_GT(ball.transform().position().x, 1.5f) << "pushed ahead of the kinematic body";
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsIt) {
    SceneObject& ball = Ball("Ball", {0, 0, 0});
    auto* body = ball.GetComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity({1, 0, 0});
    test.RunFrames(1);
    // Written between steps, so the next step has to start from here and not overwrite it with the
    // place the body had before.
    ball.transform().SetPosition({5, 5, 5});
    test.RunFrames(1);
    EXPECT_NEAR(ball.transform().position().y, 5.0f, 1e-4f);
    EXPECT_GT(ball.transform().position().x, 5.0f) << "keeps its velocity from the new place";
}

TEST_F(RigidbodyTest, ABodyUnderAParentGrowingFromZeroScaleKeepsItsPlaceInTheParent) {
    // Pages grow in from nothing when they are found.
    SceneObject& page = CreateObject("Page");
    page.transform().SetLocalScale(Vector3(0));
    SceneObject& ball = Ball("Ball", {0, 0, 0});
    ball.transform().SetParent(&page.transform(), false);
    ball.transform().SetLocalPosition({1, 2, 3});
    // Without gravity the body has no motion of its own, so a change of its local position could
    // only come from writing back through the parent.
    ball.GetComponent<Rigidbody>()->useGravity = false;
    test.RunFrames(3);
    EXPECT_EQ(ball.transform().localPosition(), Vector3(1, 2, 3)) << "no place in the world maps back into a collapsed parent";
    // At half scale the place in the parent maps to a real place in the world again: (1, 2, 3)
    // becomes (0.5, 1, 1.5).
    page.transform().SetLocalScale(Vector3(0.5f));
    test.RunFrames(3);
    EXPECT_NEAR(glm::distance(ball.transform().position(), Vector3(0.5f, 1, 1.5f)), 0, 1e-4f);
}

TEST_F(RigidbodyTest, StepsRunAfterFixedUpdateAndBeforeTasksWaitingForThem) {
    // Samples the ball's height on both sides of each step, once in FixedUpdate and once in a task
    // that wakes after the step, so the two lists show the order.
    struct Watcher : Behaviour {
        Ref<Rigidbody> body;
        std::vector<float> seenInFixedUpdate, seenAfterStep;
        void FixedUpdate() override { seenInFixedUpdate.push_back(body->transform().position().y); }
        FrameTask Watch() {
            for (;;) {
                co_await NextPhysicsStep();
                seenAfterStep.push_back(body->transform().position().y);
            }
        }
    };
    SceneObject& ball = Ball("Ball", {0, 0, 0});
    auto* w = ball.AddComponent<Watcher>();
    // Must be set before the task starts and the world runs, because both samplers read through
    // it.
    w->body = ball.GetComponent<Rigidbody>();
    w->StartTask(w->Watch());
    test.RunFor(0.2);
    // Guards the indexing below. FixedUpdate comes before each step, so its list is at least as
    // long as this one.
    ASSERT_GE(w->seenAfterStep.size(), 3u);
    EXPECT_EQ(w->seenInFixedUpdate[0], 0.0f) << "FixedUpdate runs before its step";
    EXPECT_LT(w->seenAfterStep[0], 0.0f) << "the task resumes after the step moved the ball";
    // Nothing moves the ball between one step's end and the next FixedUpdate, so the two samples
    // match exactly, without a tolerance.
    EXPECT_EQ(w->seenAfterStep[0], w->seenInFixedUpdate[1]);
}

TEST_F(RigidbodyTest, GameTimeScaleZeroStopsTheSteps) {
    SceneObject& ball = Ball("Ball", {0, 0, 0});
    Time::SetTimeScale(0);
    // Frames still run here, but no game time passes, so the ball must not have moved at all.
    test.RunFor(1);
    EXPECT_EQ(ball.transform().position(), Vector3(0));
    Time::SetTimeScale(1);
    test.RunFor(0.1);
    EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST_F(RigidbodyTest, CollidersOnChildrenMoveWithTheBodyAndScaleApplies) {
    Box("Floor", {0, 0, 0}, {10, 1, 10});
    SceneObject& cart = CreateObject("Cart");
    cart.transform().SetPosition({0, 3, 0});
    cart.AddComponent<Rigidbody>();
    SceneObject& wheel = CreateObject("Wheel", &cart.transform());
    wheel.transform().SetLocalPosition({0, -1, 0});
    wheel.transform().SetLocalScale({2, 2, 2});
    // The wheel's scale of 2 doubles this to a world radius of 0.5. With the wheel one unit below
    // the cart, the cart comes to rest at 0.5 + 0.5 + 1 = 2.
    wheel.AddComponent<SphereCollider>()->radius = 0.25f;
    test.RunFor(3);
    EXPECT_NEAR(cart.transform().position().y, 2.0f, 0.05f) << "wheel of radius 0.5 one unit below rests on y 0.5";
    // The collider has no body on its own object and belongs to the one on its parent.
    EXPECT_EQ(wheel.GetComponent<SphereCollider>()->attachedRigidbody(), cart.GetComponent<Rigidbody>());
}

TEST_F(RigidbodyTest, DisablingDetectCollisionsLetsABodyFallThrough) {
    Box("Floor", {0, 0, 0}, {10, 1, 10});
    SceneObject& ball = Ball("Ball", {0, 2, 0});
    // Set before the first step. With collisions on, the ball would stop at y 1.
    ball.GetComponent<Rigidbody>()->detectCollisions = false;
    test.RunFor(2);
    EXPECT_LT(ball.transform().position().y, -5.0f);
}

}  // namespace
