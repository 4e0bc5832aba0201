/*
 * Checks hinge, fixed and spring joints by where their bodies are after simulated time. The
 * fixture can build a rope of small hinged bodies between two kinematic ends, which the tests then
 * move or destroy through the pointers it keeps. A few frames run before an end is touched,
 * because the joints take their anchors from where the bodies stand at the first step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/physics/FixedJoint.h"
#include "platform/engine/physics/HingeJoint.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/physics/SpringJoint.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class JointTest : public ::testing::Test {
protected:
    // A rope of hinged segments along +x from a kinematic holder to a kinematic end.
    void MakeRope(int count) {
        holder = &CreateObject("Holder");
        holder->AddComponent<Rigidbody>()->isKinematic = true;
        // Carries the body the next joint goes on. Each joint sits on the body nearer the holder
        // and names the farther one, so a rope of 6 segments has 7 joints.
        Rigidbody* previous = holder->GetComponent<Rigidbody>();
        for (int i = 0; i < count; ++i) {
            SceneObject& s = CreateObject("Segment" + std::to_string(i));
            // Segment 0 is at x 0.5, segment 5 at 3 and the end at 3.5. This spacing becomes the
            // length of each link, and a radius of 0.1 leaves a gap of 0.3 between neighbours.
            s.transform().SetPosition({0.5f * (i + 1), 0, 0});
            s.AddComponent<SphereCollider>()->radius = 0.1f;
            s.AddComponent<Rigidbody>()->mass = 0.1f;
            segments.push_back(&s);
            auto* joint = previous->sceneObject().AddComponent<HingeJoint>();
            // Hinging about z lets the links turn in the x-y plane, the one in which gravity pulls
            // the rope down.
            joint->axis = {0, 0, 1};
            joint->connectedBody = s.GetComponent<Rigidbody>();
            previous = s.GetComponent<Rigidbody>();
        }
        end = &CreateObject("End");
        end->transform().SetPosition({0.5f * (count + 1), 0, 0});
        end->AddComponent<Rigidbody>()->isKinematic = true;
        auto* last = previous->sceneObject().AddComponent<HingeJoint>();
        last->axis = {0, 0, 1};
        last->connectedBody = end->GetComponent<Rigidbody>();
    }

    TestWorld test;
    SceneObject* holder = nullptr;
    SceneObject* end = nullptr;
    // Ordered from the holder toward the end, so back() is the segment joined to the end. MakeRope
    // appends without clearing, so call it once per test.
    std::vector<SceneObject*> segments;
};

TEST_F(JointTest, RopeOfJointsHangsAndFollowsItsMovedEnd) {
    MakeRope(6);
    test.RunFrames(2);                           // joined where they were made at the first step
    end->transform().SetPosition({1.5f, 0, 0});  // slack: the rope sags between its ends
    test.RunFor(3);
    const float middle = segments[2]->transform().position().y;
    EXPECT_LT(middle, -0.5f) << "the middle hangs below both ends";
    // Written as i + 1 < size() because size() - 1 would wrap to a huge number for an empty
    // vector.
    for (size_t i = 0; i + 1 < segments.size(); ++i)
        EXPECT_NEAR(glm::distance(segments[i]->transform().position(), segments[i + 1]->transform().position()), 0.5f,
                    0.05f)
            << "links keep their length";
    // The end is now 2.5 from the holder, within the rope's 3.5. The last segment stays 0.5 from
    // the end, so its height cannot settle much below 1.5.
    end->transform().SetPosition({1.5f, 2, 0});
    test.RunFor(3);
    EXPECT_GT(segments.back()->transform().position().y, 1.2f) << "the last segment followed the raised end";
    EXPECT_NEAR(glm::distance(segments.back()->transform().position(), end->transform().position()), 0.5f, 0.05f);
}

TEST_F(JointTest, FixedAndSpringJointsHoldToTheWorld) {
    SceneObject& fixed = CreateObject("Fixed");
    fixed.AddComponent<SphereCollider>();
    fixed.AddComponent<Rigidbody>();
    // No connectedBody is set here or on the spring below, which ties both joints to a place in
    // the world.
    fixed.AddComponent<FixedJoint>();
    SceneObject& bob = CreateObject("Bob");
    bob.transform().SetPosition({5, 0, 0});
    bob.AddComponent<SphereCollider>();
    bob.AddComponent<Rigidbody>();
    auto* spring = bob.AddComponent<SpringJoint>();
    spring->spring = 200;
    // Damping lets the bob settle within the run; otherwise it could be caught anywhere in its
    // bounce.
    spring->damper = 5;
    test.RunFor(3);
    EXPECT_NEAR(fixed.transform().position().y, 0.0f, 0.01f) << "fixed to the world where it was";
    EXPECT_LT(bob.transform().position().y, -0.01f) << "the spring stretches under the weight";
    EXPECT_GT(bob.transform().position().y, -0.2f) << "and holds it (9.81 / 200 about 0.05)";
}

TEST_F(JointTest, DestroyingAConnectedBodyReleasesTheJoint) {
    MakeRope(2);
    test.RunFrames(5);
    Destroy(end);
    // Extremes are gathered every frame because the freed rope swings, and its position at the
    // last frame alone would prove little. Two links of 0.5 let the last segment get 1.0 from the
    // holder at the origin, so 1.1 allows for slight stretch.
    float lowest = 0, farthest = 0;
    for (int i = 0; i < 120; ++i) {
        test.RunFrames(1);
        lowest = std::min(lowest, segments.back()->transform().position().y);
        farthest = std::max(farthest, glm::length(segments.back()->transform().position()));
    }
    EXPECT_LT(lowest, -0.8f) << "the free end swings down";
    EXPECT_LT(farthest, 1.1f) << "still held by the holder, two links away";
}

}  // namespace
