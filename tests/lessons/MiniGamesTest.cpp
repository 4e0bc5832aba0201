#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

#include "lessons/minigames/ARFrogEatController.h"
#include "lessons/minigames/FlyMovement.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

class MiniGamesTest : public ::testing::Test {
protected:
    LessonFixture page;
    TestWorld& test = page.test();
};

// The frog page: a ground to tap, the frog with its animator, an inactive fly
// template whose body lets it meet the frog's triggers.
class FrogGameTest : public MiniGamesTest {
protected:
    FrogGameTest() {
        SceneObject& ground = page.Box("Ground", Vector3(0, 0, 1), &field);
        ground.transform().SetLocalScale(Vector3(4, 4, 1));
        animator = &page.AnimatorWith(frog, {"EatFront", "EatLeft"});
        fly.AddComponent<FlyMovement>();
        fly.AddComponent<SphereCollider>();
        fly.AddComponent<Rigidbody>()->isKinematic = true;
        game = &dynamic_cast<ARFrogEatController&>(page.Script(
            page.Object("Frog game", &field), "ARFrogEatController",
            {{"frogObj", {{"ref", "Frog"}}}, {"frogAni", {{"ref", "Frog"}}}, {"flyPrefab", {{"ref", "Fly"}}},
             {"frogTurnSpeed", 90}, {"frogBehaviorTime", 2}}));
    }
    SceneObject& field = page.Object("Field");
    SceneObject& frog = page.Object("Frog", &field);
    SceneObject& fly = page.Object("Fly", &field, false);
    Animator* animator = nullptr;
    ARFrogEatController* game = nullptr;
};

TEST_F(FrogGameTest, TapsOnTheGroundSpawnFliesAndTheFrogTurnsUntilOneIsInFront) {
    page.TapOn("Ground");
    test.RunFrames(1);
    page.TapOn("Ground");
    test.RunFrames(1);
    ASSERT_EQ(game->flyList.size(), 2u);
    for (const ObjectRef& spawned : game->flyList) {
        EXPECT_EQ(spawned->transform().parent(), &field.transform());
        EXPECT_GE(spawned->transform().localPosition().y, 0.15f);
        EXPECT_LE(spawned->transform().localPosition().y, 0.25f);
        EXPECT_TRUE(spawned->activeInHierarchy());
    }
    EXPECT_EQ(game->frogState, "walk");
    const Quaternion before = frog.transform().localRotation();
    test.RunFor(0.5);
    EXPECT_NE(frog.transform().localRotation(), before) << "the frog keeps walking";

    game->EatFly(*game->flyList[0], "EatLeft");
    EXPECT_EQ(game->frogState, "walk") << "only a fly in front stops the walk";
    game->EatFly(*game->flyList[0], "EatFront");
    EXPECT_EQ(game->frogState, "wait");
}

TEST_F(FrogGameTest, AFlyInAZoneIsEatenAndOneThatLeavesIsNot) {
    page.TapOn("Ground");
    test.RunFrames(1);
    SceneObject& caught = *game->flyList[0];
    game->EatFly(caught, "EatFront");
    game->EatFly(caught, "EatLeft");
    EXPECT_EQ(game->frogState, "eat");
    EXPECT_EQ(LessonFixture::TriggersSet(*animator), std::vector<std::string>{"EatLeft"});
    test.RunFor(1.05);
    EXPECT_EQ(game->frogState, "wait");
    // The fly has left the zones: nothing is eaten and the frog looks again.
    test.RunFor(2.1);
    EXPECT_EQ(game->flyList.size(), 1u);
    EXPECT_EQ(game->frogState, "walk") << "idle, then walking again as a fly is left";
    game->RemoveFly(caught);
    test.RunFrames(2);
    EXPECT_TRUE(game->flyList.empty());
    test.RunFrames(1);
    EXPECT_EQ(game->frogState, "walk") << "walking goes on until a fly is in front";
}

TEST_F(FrogGameTest, TheTongueAndTheZonesMeetFliesThroughTheirTriggers) {
    SceneObject& tongue = page.Object("Tongue", &frog);
    tongue.transform().SetLocalPosition(Vector3(2, 0, 0));
    tongue.AddComponent<BoxCollider>()->isTrigger = true;
    page.Script(tongue, "EatFly", {{"TouchScript", {{"ref", "Frog game"}}}});
    SceneObject& front = page.Object("Front", &frog);
    front.transform().SetLocalPosition(Vector3(-2, 0, 0));
    front.AddComponent<BoxCollider>()->isTrigger = true;
    page.Script(front, "CaptureRange", {{"TouchScript", {{"ref", "Frog game"}}}, {"dirAni", "EatFront"}});
    page.TapOn("Ground");
    test.RunFrames(1);
    ObjectRef spawned = game->flyList[0];
    spawned->GetComponent<FlyMovement>()->SetEnabled(false);  // held still where the test puts it
    spawned->transform().SetPosition(Vector3(-2, 0, 0));
    test.RunFor(0.1);
    EXPECT_EQ(game->frogState, "eat") << "a fly staying in front stops the frog, then it eats";
    spawned->transform().SetPosition(Vector3(2, 0, 0));
    test.RunFor(0.1);
    EXPECT_FALSE(spawned) << "the tongue eats it";
    EXPECT_TRUE(game->flyList.empty());
}

TEST_F(FrogGameTest, LosingThePageForgetsTheFliesAndTheNextVisitStartsIdle) {
    SceneObject& loaderObject = page.Object("Loader");
    page.Script(loaderObject, "ARFrogEatLoader", {{"TouchScript", {{"ref", "Frog game"}}}});
    page.TapOn("Ground");
    test.RunFrames(1);
    game->EatFly(*game->flyList[0], "EatFront");
    game->EatFly(*game->flyList[0], "EatFront");
    loaderObject.SetActive(false);
    EXPECT_EQ(game->frogState, "idle");
    EXPECT_TRUE(game->flyList.empty());
    EXPECT_FALSE(game->enabled);
    loaderObject.SetActive(true);
    test.RunFor(1.5);
    EXPECT_EQ(game->frogState, "idle") << "the stopped eating does not come back";
}

TEST_F(MiniGamesTest, AFlyCirclesTheFrog) {
    SceneObject& frog = page.Object("Frog");
    SceneObject& fly = page.Object("Fly");
    fly.transform().SetPosition(Vector3(0.4f, 0, 0));
    page.Script(fly, "FlyMovement",
                {{"objAnchor", {{"ref", "Frog"}}}, {"minSpeed", 0.2}, {"maxSpeed", 0.4}, {"minDelay", 0.2}, {"maxDelay", 0.6}});
    float nearest = 1, farthest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        test.RunFrames(1);
        const float d = glm::distance(fly.transform().position(), frog.transform().position());
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
    }
    EXPECT_GT(nearest, 0.15f);
    EXPECT_LT(farthest, 0.6f);
    EXPECT_GT(farthest - nearest, 0.02f) << "it moves";
}

}  // namespace
