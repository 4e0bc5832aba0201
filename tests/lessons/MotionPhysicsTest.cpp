// Physics and animator-state effects: a body striking a collider raises its
// event (real Bullet bodies), and state behaviours that switch colliders and
// effects as an animation plays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lessons/motion/bool_cedua.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

class MotionPhysicsTest : public ::testing::Test {
protected:
    // Must be declared before test: members are initialised in declaration order, and test is a
    // reference obtained from this fixture.
    LessonFixture page;
    TestWorld& test = page.test();
};

// ---- a body striking the ground ----------------------------------------------------

// A ground slab wired to handlers, and a cluster of bodies above it: the ball
// (which falls and strikes), a kinematic neighbour and a resting neighbour beside
// it, a particle effect and a quiet sound.
class CollisionTest : public MotionPhysicsTest {
protected:
    // Builds the scene in two stages. The ground comes first with its handlers, then the cluster
    // is made inactive, filled and switched on in the last line, so settings such as playOnAwake =
    // false are in place before anything in it goes live.
    void Build(std::initializer_list<const char*> handlers) {
        SceneObject& ground = page.Object("Ground");
        ground.transform().SetLocalScale(Vector3(10, 1, 10));
        ground.AddComponent<BoxCollider>();
        // Each handler becomes a call aimed back at the ground's own OnCollisionDetected
        // component, so the script's event runs operations of that same script, listed in the
        // order the test gave them.
        nlohmann::ordered_json calls = nlohmann::ordered_json::array();
        for (const char* handler : handlers)
            calls.push_back({{"target", {{"ref", "Ground"}, {"component", "OnCollisionDetected"}}}, {"operation", handler}});
        page.Script(ground, "OnCollisionDetected", {{"onCollisionDetected", calls}});

        cluster = &page.Object("Cluster", nullptr, false);
        ball = &page.Object("Ball", cluster);
        ball->transform().SetPosition(Vector3(0, 1.5f, 0));
        ball->AddComponent<SphereCollider>();
        ballBody = ball->AddComponent<Rigidbody>();
        // These starting constraints differ from both None and FreezeAll, so a test can tell that
        // a handler changed them. Vertical movement stays free, or the ball could not fall.
        ballBody->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;

        SceneObject& still = page.Object("Still", cluster);
        still.transform().SetPosition(Vector3(3, 3, 0));
        still.AddComponent<SphereCollider>();
        stillBody = still.AddComponent<Rigidbody>();
        // Kinematic, so it stays at its height while the ball falls, and it shows whether a
        // handler changes bodies other than the striking one.
        stillBody->isKinematic = true;

        SceneObject& beside = page.Object("Beside", cluster);
        // Slightly to the positive x side of the ball and without gravity, so it hovers until
        // something pushes it. The explosion test relies on both.
        beside.transform().SetPosition(Vector3(0.6f, 4, 0));
        beside.AddComponent<SphereCollider>()->radius = 0.1f;
        besideBody = beside.AddComponent<Rigidbody>();
        besideBody->useGravity = false;

        SceneObject& sparks = page.Object("Sparks", cluster);
        effect = sparks.AddComponent<ParticleSystem>();
        effect->settings.playOnAwake = false;
        SceneObject& thud = page.Object("Thud", cluster);
        sound = thud.AddComponent<AudioSource>();
        sound->playOnAwake = false;
        // 8000 samples at 8000 a second make one second of sound, so it is still playing when
        // Strike returns about a tenth of a second after contact.
        sound->clip = AudioClip::Create("thud", std::vector<float>(8000, 0.1f), 1, 8000);
        cluster->SetActive(true);
    }
    /// Runs until the ball has struck the ground.
    void Strike() {
        // The ball starts at y 1.5, and a centre below 1.05 counts as having reached the slab. A
        // failure here leaves only this helper; the calling test carries on with its own checks.
        ASSERT_TRUE(test.RunUntil([&] { return ballBody->position().y < 1.05f; }, 5));
        test.RunFor(0.1);
    }
    // Plain pointers into the fixture's scene, null until Build has run and not owned here.
    SceneObject* cluster = nullptr;
    SceneObject* ball = nullptr;
    Rigidbody* ballBody = nullptr;
    Rigidbody* stillBody = nullptr;
    Rigidbody* besideBody = nullptr;
    ParticleSystem* effect = nullptr;
    AudioSource* sound = nullptr;
};

TEST_F(CollisionTest, TheStrikeFreesTheNeighboursConstraintsAndPlaysTheirEffectsAndSounds) {
    // The removal is listed before the copy, so the neighbours are meant to receive None and not
    // the ball's starting constraints.
    Build({"RemoveConstraints", "CopyConstraintsToSiblings", "MakeNonKinematic", "PlaySiblingParticles", "PlaySiblingAudio"});
    test.RunFrames(1);
    EXPECT_FALSE(effect->isPlaying()) << "nothing before the strike";
    Strike();
    EXPECT_EQ(ballBody->constraints, RigidbodyConstraints::None);
    EXPECT_EQ(stillBody->constraints, RigidbodyConstraints::None) << "copied to the bodies under the ball's parent";
    EXPECT_FALSE(ballBody->isKinematic);
    EXPECT_TRUE(stillBody->isKinematic) << "only the striking body turns dynamic";
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_TRUE(sound->isPlaying());
}

TEST_F(CollisionTest, FreezingHoldsTheBallWhereItStruck) {
    Build({"FreezeConstraints", "CopyConstraintsToSiblings"});
    Strike();
    EXPECT_EQ(ballBody->constraints, RigidbodyConstraints::FreezeAll);
    // Build leaves this body's constraints alone, so FreezeAll can only have come from the copy.
    EXPECT_EQ(besideBody->constraints, RigidbodyConstraints::FreezeAll);
    const Vector3 there = ballBody->position();
    test.RunFor(0.5);
    EXPECT_NEAR(glm::distance(ballBody->position(), there), 0, 1e-3f);
}

TEST_F(CollisionTest, TheExplosionThrowsTheNeighboursAwayFromTheContact) {
    Build({"ExplodeSiblings"});
    ball->transform().SetLocalScale(Vector3(6));  // radius of the blast: the ball's world scale x
    // Scaling the object by 6 would also enlarge its collider. Dividing the radius by 6 keeps the
    // world radius at 0.5 / 6 × 6 = 0.5, so the ball still strikes at the height Strike waits for.
    ball->GetComponent<SphereCollider>()->radius = 0.5f / 6;
    Strike();
    EXPECT_GT(besideBody->velocity().x, 0) << "pushed away from the contact below the ball";
    EXPECT_GT(besideBody->velocity().y, 0);
}

TEST_F(CollisionTest, ACollisionWithoutARigidBodyRaisesNothing) {
    Build({"PlaySiblingParticles"});
    SceneObject& wall = page.Object("Wall");
    wall.transform().SetPosition(Vector3(0, 0.2f, 0));
    wall.AddComponent<BoxCollider>();
    // Set before the first frame runs, so the ball does not fall onto the slab. That leaves the
    // wall and the ground overlapping, and neither of them has a Rigidbody.
    ballBody->isKinematic = true;
    test.RunFor(1);
    EXPECT_FALSE(effect->isPlaying());
}

// ---- animator-state behaviours ------------------------------------------------------

// "Idle" → "Open" on the trigger "open", back to "Idle" on "close"; the open state
// carries the behaviours given.
std::shared_ptr<AnimatorController> OpenController(const char* behaviour) {
    // The behaviour's type name is spliced into the JSON between two raw strings. Both transitions
    // have duration 0, so a trigger switches state without a blend and the tests need only a
    // couple of frames.
    const std::string text = std::string(R"({"name": "Cedula", "parameters": [{"name": "open", "type": "Trigger"}, {"name": "close", "type": "Trigger"}],
      "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
        {"name": "Idle", "transitions": [{"to": "Open", "conditions": [{"parameter": "open", "mode": "If"}], "duration": 0}]},
        {"name": "Open", "behaviours": [{"type": ")") + behaviour + R"("}],
         "transitions": [{"to": "Idle", "conditions": [{"parameter": "close", "mode": "If"}], "duration": 0}]}]}]})";
    auto loaded = AnimatorController::FromJson(text, "Cedula");
    // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. On a
    // parse failure the caller gets a null controller.
    EXPECT_TRUE(loaded) << loaded.error();
    return loaded ? loaded.value() : nullptr;
}

TEST_F(MotionPhysicsTest, TheCollidersAreOffWhileTheStatePlays) {
    SceneObject& door = page.Box("Door", {0, 0, 0});
    auto* animator = door.AddComponent<Animator>();
    animator->controller = OpenController("lmao");
    // Lets the animator settle in Idle, the default state, before the trigger is set.
    test.RunFrames(1);
    auto* collider = door.GetComponent<BoxCollider>();
    animator->SetTrigger("open");
    test.RunFrames(2);
    EXPECT_FALSE(collider->enabled);
    animator->SetTrigger("close");
    test.RunFrames(2);
    EXPECT_TRUE(collider->enabled);
}

TEST_F(MotionPhysicsTest, LeavingTheCedulaStatePlaysBothEffectsAndStopsTheAnimator) {
    SceneObject& cedula = page.Object("Cedula");
    auto* animator = cedula.AddComponent<Animator>();
    animator->controller = OpenController("cedula_behavior");
    std::vector<ParticleSystem*> effects;
    for (const char* name : {"Confetti", "Stars"}) {
        effects.push_back(page.Object(name).AddComponent<ParticleSystem>());
        // Clears whatever began when the effects were added to active objects, so that a later
        // isPlaying can only come from leaving the state.
        effects.back()->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    }
    // The effects are named on this script, beside the animator; the controller's JSON carries
    // only the behaviour's type.
    page.Script(cedula, "bool_cedua", {{"firstParticles", {{"ref", "Confetti"}}}, {"secondParticles", {{"ref", "Stars"}}}});
    test.RunFrames(1);
    animator->SetTrigger("open");
    test.RunFrames(2);
    // Entering the state must not start the effects. They belong to the exit, which the close
    // trigger brings about.
    EXPECT_FALSE(effects[0]->isPlaying());
    animator->SetTrigger("close");
    test.RunFrames(2);
    EXPECT_TRUE(effects[0]->isPlaying() && effects[1]->isPlaying());
    EXPECT_FALSE(animator->enabled);
}

}  // namespace
