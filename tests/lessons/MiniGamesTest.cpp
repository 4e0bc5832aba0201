/*
 * Drives the mini games' scripts through simulated touches, clicks, trigger contacts and passing
 * frames, and checks the state each scenario ends in. A test first builds a small scene of named
 * objects on the shared page, then attaches a controller whose JSON settings point at those
 * objects by name through "ref" entries, so the objects have to exist before the script that names
 * them. After that it either acts as the player or calls the controller directly, runs the world
 * for a while and reads the controller's public fields and the scene. Waits are part of the
 * checks: they give timed steps room to finish before the next assertion. Googletest builds a new
 * fixture for each test, so no fixture state carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

#include "lessons/minigames/ARFrogEatController.h"
#include "lessons/common/LessonLabel.h"
#include "lessons/minigames/ARBabyAnimalsController.h"
#include "lessons/minigames/ARPrepositionController.h"
#include "lessons/minigames/ARSweepLeafController.h"
#include "lessons/minigames/ARGrowPlantController.h"
#include "lessons/minigames/FlyMovement.h"
#include "lessons/minigames/TrashCounterScript.h"
#include "lessons/minigames/RopeController.h"
#include "lessons/minigames/ThrowSlippers.h"
#include "lessons/minigames/VolcanoTouch.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/HingeJoint.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

// Common base of the page tests. The members are initialised in declaration order, so page has to
// stay above test, which is a reference obtained from it.
class MiniGamesTest : public ::testing::Test {
protected:
    // The lookups are dereferenced unchecked: the name must belong to an object that can be found
    // and that carries a ParticleSystem, otherwise the test crashes instead of failing.
    static bool Playing(const char* name) { return FindObject(name)->GetComponent<ParticleSystem>()->isPlaying(); }
    LessonFixture page;
    TestWorld& test = page.test();
};

// The frog page: a ground to tap, the frog with its animator, an inactive fly
// template whose body lets it meet the frog's triggers.
class FrogGameTest : public MiniGamesTest {
protected:
    // The member initialisers below have already run when this body starts, so field, frog and fly
    // exist here and can be named in the script's settings.
    FrogGameTest() {
        SceneObject& ground = page.Box("Ground", Vector3(0, 0, 1), &field);
        ground.transform().SetLocalScale(Vector3(4, 4, 1));
        animator = &page.AnimatorWith(frog, {"EatFront", "EatLeft"});
        fly.AddComponent<FlyMovement>();
        fly.AddComponent<SphereCollider>();
        fly.AddComponent<Rigidbody>()->isKinematic = true;
        // Casting to a reference makes a wrong script type throw std::bad_cast here, before a test
        // can use a bad pointer. The name "Frog" serves two settings, once for the object and once
        // for its animator.
        game = &dynamic_cast<ARFrogEatController&>(page.Script(
            page.Object("Frog game", &field), "ARFrogEatController",
            {{"frogObj", {{"ref", "Frog"}}}, {"frogAni", {{"ref", "Frog"}}}, {"flyPrefab", {{"ref", "Fly"}}},
             {"frogTurnSpeed", 90}, {"frogBehaviorTime", 2}}));
    }
    // Has to be declared before frog and fly, whose initialisers take its address to become its
    // children.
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
    // This is an ASSERT because the code below indexes the list; with fewer flies it would read
    // past the end.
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

    // The zone is reported by calling EatFly directly, so the result does not depend on where the
    // fly happens to be.
    game->EatFly(*game->flyList[0], "EatLeft");
    EXPECT_EQ(game->frogState, "walk") << "only a fly in front stops the walk";
    game->EatFly(*game->flyList[0], "EatFront");
    EXPECT_EQ(game->frogState, "wait");
}

TEST_F(FrogGameTest, AFlyInAZoneIsEatenAndOneThatLeavesIsNot) {
    page.TapOn("Ground");
    test.RunFrames(1);
    SceneObject& caught = *game->flyList[0];
    // It takes two reports to start eating: the first, from the front, moves the frog from walk to
    // wait, and the next one moves it from wait to eat. The direction of the second report picks
    // the animation, so only EatLeft is triggered here.
    game->EatFly(caught, "EatFront");
    game->EatFly(caught, "EatLeft");
    EXPECT_EQ(game->frogState, "eat");
    EXPECT_EQ(LessonFixture::TriggersSet(*animator), std::vector<std::string>{"EatLeft"});
    // Eating is over within this time, and the frog waits again before it decides what to do next.
    test.RunFor(1.05);
    EXPECT_EQ(game->frogState, "wait");
    // The fly has left the zones: nothing is eaten and the frog looks again.
    test.RunFor(2.1);
    EXPECT_EQ(game->flyList.size(), 1u);
    EXPECT_EQ(game->frogState, "walk") << "idle, then walking again as a fly is left";
    // Takes out the last fly by hand. An empty list alone does not end the walk, as the state
    // check after the extra frame shows.
    game->RemoveFly(caught);
    test.RunFrames(2);
    EXPECT_TRUE(game->flyList.empty());
    test.RunFrames(1);
    EXPECT_EQ(game->frogState, "walk") << "walking goes on until a fly is in front";
}

TEST_F(FrogGameTest, TheTongueAndTheZonesMeetFliesThroughTheirTriggers) {
    // The tongue and the front zone sit 4 apart on opposite sides of the frog, so a fly placed at
    // one of them does not touch the other.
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
    // A copy and not a reference to the list element: the list is emptied later, while this handle
    // must stay usable to show that the fly is gone.
    ObjectRef spawned = game->flyList[0];
    spawned->GetComponent<FlyMovement>()->SetEnabled(false);  // held still where the test puts it
    spawned->transform().SetPosition(Vector3(-2, 0, 0));
    test.RunFor(0.1);
    EXPECT_EQ(game->frogState, "eat") << "a fly staying in front stops the frog, then it eats";
    // Moving the same fly onto the tongue's trigger is what removes it; the eating state reached
    // above left it alive.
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
    // Two reports bring the frog from walk through wait to eat, so the page is lost in the middle
    // of a meal.
    game->EatFly(*game->flyList[0], "EatFront");
    game->EatFly(*game->flyList[0], "EatFront");
    // The loader is a separate object: switching it off is what resets the controller and disables
    // it.
    loaderObject.SetActive(false);
    EXPECT_EQ(game->frogState, "idle");
    EXPECT_TRUE(game->flyList.empty());
    EXPECT_FALSE(game->enabled);
    loaderObject.SetActive(true);
    // An eating frog is back at wait after 1.05 s in the test above, so 1.5 s is long enough for a
    // leftover timer to show itself by changing the state.
    test.RunFor(1.5);
    EXPECT_EQ(game->frogState, "idle") << "the stopped eating does not come back";
}

TEST_F(MiniGamesTest, AFlyCirclesTheFrog) {
    SceneObject& frog = page.Object("Frog");
    SceneObject& fly = page.Object("Fly");
    fly.transform().SetPosition(Vector3(0.4f, 0, 0));
    page.Script(fly, "FlyMovement",
                {{"objAnchor", {{"ref", "Frog"}}}, {"minSpeed", 0.2}, {"maxSpeed", 0.4}, {"minDelay", 0.2}, {"maxDelay", 0.6}});
    // The start values are chosen so that the first sample replaces both: the fly begins 0.4 away,
    // which is below 1 and above 0.
    float nearest = 1, farthest = 0;
    // Samples the distance after each frame, so a short excursion out of the band is caught and
    // not just the final position.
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

namespace {

// A page seen from above: the camera looks down on the ground (y up), the floor
// plane "HitPlane" (shown while dragging) lies above the drop zones, and the
// game's controller stands at the origin.
class DragGameTest : public MiniGamesTest {
protected:
    DragGameTest() {
        page.camera().transform().SetPosition(Vector3(0, 10, 0));
        // The view runs straight down the y axis, so y cannot serve as the up direction. Taking z
        // instead puts larger z values higher on the screen.
        page.camera().transform().LookAt(Vector3(0), Vector3(0, 0, 1));
        SceneObject& floor = page.Box("HitPlane", Vector3(0, 0.3f, 0));
        floor.transform().SetLocalScale(Vector3(10, 0.01f, 10));
        floor.SetActive(false);
    }
    /// A small draggable box at a place of the ground, with a body so it meets triggers.
    SceneObject& Item(const std::string& name, Vector3 position) {
        SceneObject& item = page.Box(name, position);
        item.transform().SetLocalScale(Vector3(0.1f));
        // Kinematic, so that gravity and contacts do not move the item and its place depends on
        // the drag alone.
        item.AddComponent<Rigidbody>()->isKinematic = true;
        return item;
    }
    /// A trigger zone on the ground.
    SceneObject& Zone(const std::string& name, Vector3 position) {
        SceneObject& zone = page.Box(name, position);
        zone.transform().SetLocalScale(Vector3(0.3f));
        // As a trigger the zone reports what enters it without pushing it away.
        zone.GetComponent<BoxCollider>()->isTrigger = true;
        return zone;
    }
    // Worked out from the object's place at the time of the call, so the result is outdated once
    // the object moves. The dereference needs an object the test world can locate.
    Vector2 At(const std::string& name) { return *test.ScreenPointOf(name); }
    void DragTo(const std::string& item, const std::string& target) {
        // Both points are taken before the drag starts, so the target must not depend on the
        // item's movement.
        test.TouchDrag(At(item), At(target), 5);
    }
    static Json Refs(std::initializer_list<std::string> names) {
        // Starting from an explicit array makes an empty list of names come out as [] and not as
        // null.
        Json list = Json::array();
        for (const std::string& n : names) list.push_back({{"ref", n}});
        return list;
    }
};

TEST_F(DragGameTest, EightLeavesSweptOntoThePileEndTheGame) {
    SceneObject& pile = Zone("Pile", Vector3(0.6f, 0, 0.6f));
    SceneObject& label = page.Label("Direction");
    SceneObject& character = page.Object("Character");
    Animator& characterAni = page.AnimatorWith(character, {"play"});
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) {
        names.push_back("leaf" + std::to_string(i));
        // The leaves stand in a row from x = -0.8 to x = 0.6, as the last one is at -0.8 + 0.2 *
        // 7. They are 0.1 wide and 0.2 apart, so a touch on one does not hit its neighbour.
        Item(names.back(), Vector3(-0.8f + 0.2f * i, 0.05f, -0.6f));
    }
    Json leaves = Json::array();
    for (const std::string& n : names) leaves.push_back({{"ref", n}});
    SceneObject& controller = page.Object("Sweep");
    auto& game = dynamic_cast<ARSweepLeafController&>(page.Script(
        controller, "ARSweepLeafController",
        {{"leaves", leaves}, {"pile", {{"ref", "Pile"}}}, {"directionLabel", {{"ref", "Direction"}}},
         {"characterAni", {{"ref", "Character"}}}, {"floorPlane", {{"ref", "HitPlane"}}}}));
    // Attached after the controller because its setting refers to the object "Sweep".
    page.Script(pile, "DropLeafTrigger", {{"TouchScript", {{"ref", "Sweep"}}}});

    // A leaf dropped beside the pile goes back to where it was.
    SceneObject& first = *FindObject("leaf0");
    // Copied by value, since the drag changes the transform it is compared with.
    const Vector3 start = first.transform().localPosition();
    test.TouchDrag(At("leaf0"), At("leaf0") + Vector2(0, 40), 4);
    test.RunFor(0.3);
    EXPECT_EQ(first.transform().localPosition(), start);
    EXPECT_EQ(game.cleanedCount, 0);
    EXPECT_FALSE(LessonFixture::Shows(FindObject("HitPlane")));

    // Input has to be open again before the next leaf is picked, hence the ASSERT at the top and
    // the wait after the drop. Checking the count in each round shows that one drop counts once.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(game.canInput);
        DragTo(names[static_cast<std::size_t>(i)], "Pile");
        test.RunFor(0.3);
        EXPECT_EQ(game.cleanedCount, i + 1);
    }
    // The height grows with the share of leaves swept: 8 * 0.125 is 1, so the pile ends at 0.027 +
    // 0.035 = 0.062. One leaf adds 0.003375.
    EXPECT_NEAR(pile.transform().localScale().y, 8 * 0.125f * 0.027f + 0.035f, 1e-5f);
    EXPECT_FALSE(LessonFixture::Shows(&pile));
    EXPECT_FALSE(LessonFixture::Shows(&label));
    EXPECT_EQ(LessonFixture::TriggersSet(characterAni), std::vector<std::string>{"play"});
}

TEST_F(DragGameTest, OnATurnedAndScaledPageTheDraggedLeafStaysUnderTheFinger) {
    SceneObject& book = page.Object("Book");
    // Offset, turn and scale all differ from the identity, so mixing up world and local
    // coordinates anywhere in the drag would put the leaf in the wrong place.
    book.transform().SetPosition(Vector3(0.3f, 0, 0));
    book.transform().SetRotation(QuaternionFromEuler(Vector3(0, 90, 0)));
    book.transform().SetLocalScale(Vector3(0.5f));
    SceneObject& sweep = page.Object("Sweep", &book);
    SceneObject& leaf = page.Box("leaf", Vector3(0), &sweep);
    leaf.transform().SetLocalScale(Vector3(0.2f));
    leaf.AddComponent<Rigidbody>()->isKinematic = true;
    page.Script(sweep, "ARSweepLeafController", {{"leaves", Refs({"leaf"})}, {"floorPlane", {{"ref", "HitPlane"}}}});
    // The mark lies at the height of the floor plane, where the drag is measured. Seen in
    // perspective from a height of 10, a mark on the ground would have its ray cross the plane at
    // 0.97 of its x, -0.485 instead of -0.5, which is outside the tolerance.
    page.Object("Mark").transform().SetPosition(Vector3(-0.5f, 0.3f, 0.4f));
    test.HoldTouch(At("leaf"));
    test.MoveTouch(At("Mark"));
    // Checked while the finger is still down, because a leaf released away from a pile returns to
    // its start.
    EXPECT_NEAR(leaf.transform().position().x, -0.5f, 1e-3f);
    EXPECT_NEAR(leaf.transform().position().z, 0.4f, 1e-3f);
    test.LiftTouch(At("Mark"));
}

TEST_F(DragGameTest, ACancelledTouchDropsTheLeafAndTheGameGoesOn) {
    Item("leaf", Vector3(0, 0.05f, 0));
    auto& game = dynamic_cast<ARSweepLeafController&>(page.Script(
        page.Object("Sweep"), "ARSweepLeafController", {{"leaves", Refs({"leaf"})}, {"floorPlane", {{"ref", "HitPlane"}}}}));
    // The touch is held, moved and then cancelled without being lifted, so the release has to come
    // from the cancel path.
    test.HoldTouch(At("leaf"));
    EXPECT_TRUE(game.isPicked);
    test.MoveTouch(At("leaf") + Vector2(30, 0));
    test.CancelTouch();
    EXPECT_FALSE(game.isPicked);
    // Gives the leaf time to return; input opens again once that is done.
    test.RunFor(0.3);
    EXPECT_TRUE(game.canInput);
    EXPECT_EQ(FindObject("leaf")->transform().localPosition(), Vector3(0, 0.05f, 0));
}

TEST_F(DragGameTest, BabiesGoToTheirOwnParentsOnly) {
    const std::vector<std::pair<std::string, std::string>> family{
        {"childLion", "lion"}, {"childHorse", "horse"}, {"childChicken", "chicken"}, {"childTurkey", "turkey"}};
    Json babies = Json::array(), parents = Json::array();
    for (std::size_t i = 0; i < family.size(); ++i) {
        // The columns lie at x = -0.9, -0.3, 0.3 and 0.9. With zones 0.3 wide, a baby dropped on
        // one parent does not reach the next one.
        const float x = -0.9f + 0.6f * static_cast<float>(i);
        Item(family[i].first, Vector3(x, 0.05f, -0.8f));
        page.AnimatorWith(Zone(family[i].second, Vector3(x, 0, 0.8f)), {"correct"});
        babies.push_back({{"ref", family[i].first}});
        parents.push_back({{"ref", family[i].second}});
    }
    page.Label("Instruction");
    auto& game = dynamic_cast<ARBabyAnimalsController&>(page.Script(
        page.Object("Babies"), "ARBabyAnimalsController",
        {{"babies", babies}, {"parents", parents}, {"instruction", {{"ref", "Instruction"}}}, {"floorPlane", {{"ref", "HitPlane"}}}}));
    for (const auto& [baby, parent] : family)
        page.Script(*FindObject(parent), "DropAnimalTrigger", {{"TouchScript", {{"ref", "Babies"}}}, {"label", parent}});
    test.RunFrames(1);
    EXPECT_EQ(LessonLabel::Text(FindObject("Instruction")),
              "Drag the <color=yellow><b>baby animals</b></color> to their respective parents.");

    const Vector3 start = FindObject("childLion")->transform().localPosition();
    // Puts the baby on its parent without any touch, so the trigger fires while nothing is being
    // dragged.
    FindObject("childLion")->transform().SetPosition(FindObject("lion")->transform().position());
    test.RunFrames(2);
    EXPECT_EQ(game.correctCount, 0) << "a baby meeting its parent outside a drop (as while the page grows in) counts nothing";
    // Back to the start before the real drags, so that the wrong drop below can be compared with
    // the same position.
    FindObject("childLion")->transform().SetLocalPosition(start);
    test.RunFrames(2);
    DragTo("childLion", "horse");
    test.RunFor(0.4);
    EXPECT_EQ(game.correctCount, 0) << "the wrong parent counts nothing";
    EXPECT_EQ(FindObject("childLion")->transform().localPosition(), start);

    // Each parent's trigger list must hold exactly one "correct", which also shows that the
    // earlier wrong drop on the horse did not set it.
    for (const auto& [baby, parent] : family) {
        DragTo(baby, parent);
        test.RunFor(0.4);
        EXPECT_FALSE(LessonFixture::Shows(FindObject(baby)));
        EXPECT_EQ(LessonFixture::TriggersSet(*FindObject(parent)->GetComponent<Animator>()),
                  std::vector<std::string>{"correct"});
    }
    EXPECT_EQ(game.correctCount, 4);
    EXPECT_EQ(LessonLabel::Text(FindObject("Instruction")), "<color=yellow><b>GREAT JOB!</b></color>");
}

TEST_F(DragGameTest, ThePrepositionBallGoesWhereTheInstructionSays) {
    const std::vector<std::string> placeNames{"basket", "table", "box", "post"};
    Json balls = Json::array(), places = Json::array();
    for (std::size_t i = 0; i < placeNames.size(); ++i) {
        const float x = -0.9f + 0.6f * static_cast<float>(i);
        page.Box(placeNames[i], Vector3(x, 0, 0.6f)).transform().SetLocalScale(Vector3(0.3f));
        page.Box("ball " + placeNames[i], Vector3(x, 0.05f, -0.6f)).transform().SetLocalScale(Vector3(0.1f));
        balls.push_back({{"ref", "ball " + placeNames[i]}});
        places.push_back({{"ref", placeNames[i]}});
    }
    // Created inactive: it stands in for the picked ball and is shown during the drag.
    page.Object("Dragged ball", nullptr, false);
    page.Label("Instruction");
    auto& game = dynamic_cast<ARPrepositionController&>(page.Script(
        page.Object("Prepositions"), "ARPrepositionController",
        {{"balls", balls}, {"places", places}, {"dragBall", {{"ref", "Dragged ball"}}},
         {"instruction", {{"ref", "Instruction"}}}, {"floorPlane", {{"ref", "HitPlane"}}}}));
    // The controller sets up its own first task in this frame. The test overwrites it afterwards,
    // otherwise the fixed texts below would not match.
    test.RunFrames(1);
    // Table to table: a task may start and end at the same place.
    game.startPlace = game.targetPlace = 1;
    // The visible ball has to agree with the start place written above; index 1 is the table in
    // both lists.
    ObjectSwitch::ShowOnly(game.balls, 1);
    const std::string ball = "ball table";

    test.HoldTouch(At(ball));
    EXPECT_EQ(LessonLabel::Text(FindObject("Instruction")), "Put it <color=yellow><b>on the table</b></color>.");
    // The box is a place other than the target, so letting go here must not count and has to bring
    // the ball back to be picked again.
    test.MoveTouch(At("box"));
    EXPECT_NEAR(FindObject("Dragged ball")->transform().localPosition().y, 0.6f, 1e-5f);
    test.LiftTouch(At("box"));
    EXPECT_EQ(LessonLabel::Text(FindObject("Instruction")), "Get the ball <color=yellow><b>on the table</b></color>.")
        << "a wrong place asks again";
    EXPECT_TRUE(LessonFixture::Shows(FindObject(ball)));

    test.HoldTouch(At(ball));
    test.MoveTouch(At("table"));
    test.LiftTouch(At("table"));
    EXPECT_EQ(LessonLabel::Text(FindObject("Instruction")), "<color=yellow><b>GOOD JOB!</b></color>");
    EXPECT_TRUE(LessonFixture::Shows(FindObject("ball table")));
    EXPECT_FALSE(game.canInput);
    // Input stays closed while the praise is shown, and opens again with the next task.
    test.RunFor(2.1);
    EXPECT_TRUE(game.canInput) << "a new task";
    // The place in the new task is not fixed by the test, so just the wording is checked. The
    // praise text does not contain "the ball", so it cannot pass by mistake.
    EXPECT_NE(LessonLabel::Text(FindObject("Instruction")).find("the ball"), std::string::npos);
}

}  // namespace

namespace {

// The slipper page: the slipper hovers in front of the can, which stands on
// nothing (no gravity on it) so that only the slipper moves it.
class SlipperTest : public MiniGamesTest {
protected:
    SlipperTest() {
        SceneObject& can = page.Box("Can", Vector3(0, 0, 2));
        // The body is not kinematic, so the slipper can knock it away; without gravity it does not
        // fall before the throw.
        can.AddComponent<Rigidbody>()->useGravity = false;
        page.Box("Wall", Vector3(3, 0, 0));
        page.Effect("Hit");
        page.Effect("Miss");
        slipper.transform().SetLocalScale(Vector3(0.2f));
        // Kinematic while hovering, so that the script and not the physics decides where the
        // slipper is.
        slipper.AddComponent<Rigidbody>()->isKinematic = true;
        page.Object("Model", &slipper);
        game = &dynamic_cast<ThrowSlippers&>(page.Script(
            slipper, "ThrowSlippers",
            {{"slipperModel", {{"ref", "Model"}}}, {"can", {{"ref", "Can"}}}, {"throwForce", 2000}, {"speed", 1},
             {"hitParticles", {{"ref", "Hit"}}}, {"missParticles", {{"ref", "Miss"}}}}));
    }
    SceneObject& slipper = page.Box("Slipper", Vector3(0, 0, 0));
    ThrowSlippers* game = nullptr;
};

TEST_F(SlipperTest, ItHoversNearItsStartUntilATapThrowsItAtTheCan) {
    float farthest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        test.RunFrames(1);
        farthest = std::max(farthest, glm::length(slipper.transform().position()));
    }
    EXPECT_GT(farthest, 0.05f) << "it hovers";
    EXPECT_LE(farthest, 0.26f);
    // Hovering has left the slipper a little off its start. Putting it back at the origin lines it
    // up with the can, so the hit does not depend on the frame of the tap.
    slipper.transform().SetPosition(Vector3(0));
    page.TapOn("Can");
    EXPECT_FALSE(game->isHovering);
    // Stops at the first frame with a hit, so the effects are checked before the restart clears
    // the state.
    ASSERT_TRUE(test.RunUntil([&] { return game->isHit; }, 1));
    EXPECT_TRUE(Playing("Hit"));
    EXPECT_FALSE(Playing("Miss"));
    test.RunFor(2.2);
    EXPECT_FALSE(game->isHit);
    EXPECT_TRUE(game->isHovering);
    EXPECT_LE(glm::length(slipper.transform().position()), 0.26f) << "back at its start";
    // Exact equality is intended: the can is put back, not steered back. Its velocity has to be
    // zero as well, because without gravity or another force it would drift away from its place.
    EXPECT_EQ(FindObject("Can")->transform().position(), Vector3(0, 0, 2));
    EXPECT_EQ(FindObject("Can")->GetComponent<Rigidbody>()->velocity(), Vector3(0));
}

TEST_F(SlipperTest, AMissPlaysTheMissEffectAndRestartsOnce) {
    // A quarter turn about y takes the forward direction from z, where the can is, to x, where the
    // wall is. The tap below is still on the can, so the test also shows that the throw follows
    // the slipper's facing and not the tapped point.
    slipper.transform().SetLocalRotation(AngleAxis(90, Vector3(0, 1, 0)));  // facing the wall
    test.RunFrames(1);
    page.TapOn("Can");
    ASSERT_TRUE(test.RunUntil([&] { return Playing("Miss"); }, 1));
    EXPECT_FALSE(game->isHit);
    test.RunFor(2.2);
    EXPECT_TRUE(game->isHovering);
    EXPECT_TRUE(slipper.GetComponent<Rigidbody>()->isKinematic);
}

}  // namespace

namespace {

TEST_F(MiniGamesTest, TheFishingNetsTakeTurns) {
    page.Boxes({"col1", "col2"});
    page.Object("net1", nullptr, false);
    // The scene starts with net2 out and net1 hidden, so clicking col1 is the first change of
    // turn.
    page.Object("net2");
    page.Script(page.Object("Nets"), "fishing_net",
                {{"net1", {{"ref", "net1"}}}, {"net2", {{"ref", "net2"}}}, {"col1", {{"ref", "col1"}}}, {"col2", {{"ref", "col2"}}}});
    page.ClickOn("col1");
    EXPECT_TRUE(LessonFixture::Shows(FindObject("net1")));
    EXPECT_FALSE(LessonFixture::Shows(FindObject("net2")));
    EXPECT_FALSE(FindObject("col1")) << "only the other net's box is offered";
    page.ClickOn("col2");
    EXPECT_FALSE(LessonFixture::Shows(FindObject("net1")));
    EXPECT_TRUE(LessonFixture::Shows(FindObject("net2")));
}

TEST_F(MiniGamesTest, TheLastPieceOfTrashFiresTheGoodJobOnce) {
    auto& counter = dynamic_cast<TrashCounterScript&>(page.Script(page.Object("Trash"), "TrashCounterScript", {{"totalTrash", 3}}));
    int goodJobs = 0;
    counter.onGoodJob.AddListener([&] { ++goodJobs; });
    // Four pieces against a total of 3: the third one fires the event, and the fourth, past the
    // total, must not fire it again.
    for (int piece = 0; piece < 4; ++piece) counter.AddTrash();
    EXPECT_EQ(goodJobs, 1);
}

// The garden with its two animators, two buttons and two panels. A check time of 1 second is set,
// so the tests wait 1.1 seconds for a step to be over.
class GrowPlantTest : public MiniGamesTest {
protected:
    GrowPlantTest() {
        sun = &page.AnimatorWith(page.Object("Sun"), {"play"});
        plant = &page.AnimatorWith(page.Object("Plant"), {"play"});
        page.Object("Panel");
        page.Object("End");
        for (const char* name : {"Water button", "Sun button"}) page.Object(name).AddComponent<Button>();
        game = &dynamic_cast<ARGrowPlantController&>(page.Script(
            page.Object("Garden"), "ARGrowPlantController",
            {{"sunAni", {{"ref", "Sun"}}}, {"plantAni", {{"ref", "Plant"}}}, {"buttonPanel", {{"ref", "Panel"}}},
             {"endPanel", {{"ref", "End"}}}, {"waterButton", {{"ref", "Water button"}}}, {"sunButton", {{"ref", "Sun button"}}},
             {"fCheckTime", 1}}));
    }
    // True only if both buttons can be pressed, so a false result means that at least one is
    // blocked. Both objects have to be found, as the lookups are not checked.
    bool ButtonsUsable() const {
        return FindObject("Water button")->GetComponent<Button>()->interactable &&
               FindObject("Sun button")->GetComponent<Button>()->interactable;
    }
    Animator* sun = nullptr;
    Animator* plant = nullptr;
    ARGrowPlantController* game = nullptr;
};

TEST_F(GrowPlantTest, WaterAndSunlightGrowThePlantToItsEnd) {
    EXPECT_FALSE(LessonFixture::Shows(FindObject("End")));
    // A round needs water and sunlight before the check, which raises the level and plays the
    // plant. A second wait of the same length then leads to the next round or, after level 3, to
    // the end panel.
    for (int level = 1; level <= 3; ++level) {
        game->WaterOn();
        game->SunlightOn();
        EXPECT_FALSE(ButtonsUsable());
        test.RunFor(1.1);
        EXPECT_EQ(game->level, level);
        // One entry is expected in each round, not one for every round so far.
        EXPECT_EQ(LessonFixture::TriggersSet(*plant), std::vector<std::string>{"play"});
        EXPECT_FALSE(LessonFixture::Shows(FindObject("Panel")));
        test.RunFor(1.1);
        // Combines panel and buttons in one value: levels 1 and 2 need both offered, while at
        // level 3 the two together must not be.
        EXPECT_EQ(LessonFixture::Shows(FindObject("Panel")) && ButtonsUsable(), level < 3) << "the next round is offered";
    }
    EXPECT_TRUE(LessonFixture::Shows(FindObject("End")));
    game->PlantReset();
    EXPECT_EQ(game->level, 0);
    EXPECT_TRUE(ButtonsUsable());
    EXPECT_TRUE(LessonFixture::Shows(FindObject("Panel")));
    EXPECT_FALSE(LessonFixture::Shows(FindObject("End")));
}

TEST_F(GrowPlantTest, WaterAloneGrowsNothingAndOffersBothAgain) {
    game->WaterOn();
    test.RunFor(1.1);
    EXPECT_EQ(game->level, 0);
    EXPECT_TRUE(LessonFixture::TriggersSet(*plant).empty());
    // The sun's animation is triggered in this round although no sunlight was given; it is the
    // plant that must stay untouched.
    EXPECT_EQ(LessonFixture::TriggersSet(*sun), std::vector<std::string>{"play"});
    EXPECT_TRUE(ButtonsUsable());
}

}  // namespace

namespace {

TEST_F(MiniGamesTest, SteadyTouchesMakeTheVolcanoEruptAndItCalmsWhenLeftAlone) {
    page.Box("Volcano", Vector3(0));
    page.Object("Magma");
    for (const char* name : {"Boiling", "Steam", "Ash", "Ash fall", "Eruption"}) page.Effect(name);
    // The extra pair of braces around the eruption entry makes it a list with one effect, while
    // the other settings take a single reference.
    auto& volcano = dynamic_cast<VolcanoTouch&>(page.Script(
        page.Object("Touch area"), "VolcanoTouch",
        {{"volcano", {{"ref", "Volcano"}}}, {"magma", {{"ref", "Magma"}}}, {"boiling", {{"ref", "Boiling"}}},
         {"steam", {{"ref", "Steam"}}}, {"ash", {{"ref", "Ash"}}}, {"ashFall", {{"ref", "Ash fall"}}},
         {"eruption", {{{"ref", "Eruption"}}}}}));
    // Boiling runs before the first touch, unlike the other effects, which wait for the pressure
    // to rise.
    EXPECT_TRUE(Playing("Boiling"));
    for (int tap = 0; tap < 12; ++tap) page.TapOn("Volcano");
    EXPECT_TRUE(Playing("Steam"));
    EXPECT_FALSE(Playing("Ash")) << "twelve taps minus the leak stay below 0.6";
    for (int tap = 0; tap < 10; ++tap) page.TapOn("Volcano");
    EXPECT_GE(volcano.pressure, 0.9f);
    EXPECT_TRUE(Playing("Ash"));
    EXPECT_TRUE(Playing("Eruption"));
    EXPECT_TRUE(Playing("Ash fall"));
    // The magma rises with the pressure: at 0.9 it stands at 0.05 + 0.007 * 0.9 = 0.0563.
    EXPECT_NEAR(FindObject("Magma")->transform().localPosition().z, 0.05f + 0.007f * volcano.pressure, 1e-4f);
    // The volcano was built at the origin, so the height of 0.1 comes from the controller. The
    // sideways shake varies, so x is checked only against its limit of 0.009 to either side.
    EXPECT_NEAR(FindObject("Volcano")->transform().localPosition().y, 0.1f, 1e-6f);
    EXPECT_LE(std::abs(FindObject("Volcano")->transform().localPosition().x), 0.009f);

    test.RunFrames(60);  // 0.12 leaks away
    EXPECT_FALSE(Playing("Eruption"));
    EXPECT_TRUE(Playing("Ash fall")) << "the ash keeps falling down to 0.6";
    // At 0.002 a frame this takes away another 0.4. A pressure of 0.9 would be 0.78 after the
    // first 60 frames and 0.38 now, which is below the 0.6 that keeps the ash falling.
    test.RunFrames(200);
    EXPECT_FALSE(Playing("Ash fall"));
    EXPECT_FALSE(Playing("Ash"));

    // Clearing drops the pressure at once and stops even the boiling that has been running since
    // the start.
    volcano.ClearParticles();
    EXPECT_EQ(volcano.pressure, 0);
    EXPECT_FALSE(Playing("Steam"));
    EXPECT_FALSE(Playing("Boiling"));
}

TEST_F(MiniGamesTest, TheCloudsTouchBlockFollowsTheFingerWhileItIsDown) {
    page.Box("Sky", Vector3(0, 0, 1)).transform().SetLocalScale(Vector3(4, 4, 1));
    page.Object("Block");
    page.Script(page.Object("Clouds"), "CloudTouch", {{"TouchBlock", {{"ref", "Block"}}}});
    test.RunFrames(1);
    EXPECT_FALSE(LessonFixture::Shows(FindObject("Block")));
    test.HoldTouch(page.ScreenCentre());
    // The pointer is taken while the block is shown and kept, so the last check can ask the same
    // object after the finger is lifted.
    SceneObject* block = FindObject("Block");
    ASSERT_TRUE(block);
    // The sky is 1 deep and centred on z = 1, so the touch meets its near face at 0.5, which gives
    // 5.
    EXPECT_NEAR(block->transform().localPosition().z, 10 * 0.5f, 1e-3f) << "ten times the page point";
    test.LiftTouch(page.ScreenCentre());
    EXPECT_FALSE(LessonFixture::Shows(block));
}

}  // namespace

namespace {

TEST_F(MiniGamesTest, TheRopeIsBuiltJointByJointSwingsWithTheFingerAndComesDownWithThePage) {
    SceneObject& holder = page.Object("Rope");
    // Both ends of the rope are kinematic and hold their place, while the segments between them
    // are free bodies that swing.
    holder.AddComponent<Rigidbody>()->isKinematic = true;
    holder.AddComponent<HingeJoint>();
    // An inactive template: the rope is made from copies, so this object itself stays out of the
    // physics.
    SceneObject& segment = page.Object("Segment", nullptr, false);
    segment.AddComponent<Rigidbody>();
    segment.AddComponent<HingeJoint>();
    SceneObject& end = page.Object("End");
    end.AddComponent<Rigidbody>()->isKinematic = true;
    auto& rope = dynamic_cast<RopeController&>(page.Script(
        holder, "RopeController",
        {{"segment", {{"ref", "Segment"}}}, {"endPoint", {{"ref", "End"}}}, {"length", 5}, {"gapDistance", 0.1},
         {"moveSpeed", 1}, {"moveLimitY", 0.1}}));
    page.Script(holder, "ARRopeLoader", Json::object());
    test.RunFor(1.1);
    ASSERT_EQ(rope.segments.size(), 5u);
    // Asking for the base type Joint finds the HingeJoint. The links run holder, segments 0 to 4,
    // end, so five segments need six joints, and a single missing one would let the rope fall
    // apart.
    EXPECT_EQ(holder.GetComponent<Joint>()->connectedBody.get(), rope.segments[0]->GetComponent<Rigidbody>());
    // Written as i + 1 < size so that the unsigned subtraction size - 1 is avoided; the last
    // segment is checked separately because it connects to the end point.
    for (std::size_t i = 0; i + 1 < rope.segments.size(); ++i)
        EXPECT_EQ(rope.segments[i]->GetComponent<Joint>()->connectedBody.get(), rope.segments[i + 1]->GetComponent<Rigidbody>());
    EXPECT_EQ(rope.segments[4]->GetComponent<Joint>()->connectedBody.get(), end.GetComponent<Rigidbody>());
    // Five segments at a gap of 0.1 put the end at 5 * 0.1 = 0.5.
    EXPECT_NEAR(end.transform().localPosition().x, 0.5f, 1e-5f);

    const Vector2 at = page.ScreenCentre();
    test.HoldTouch(at);
    // The finger travels 120 pixels in 30 small steps, enough to push the end against the limit of
    // 0.1 set by moveLimitY.
    for (int step = 1; step <= 30; ++step) test.MoveTouch(at + Vector2(0, 4.0f * step));
    EXPECT_NEAR(end.transform().localPosition().y, 0.1f, 1e-5f) << "held at the limit";
    test.LiftTouch(at);
    test.RunFor(0.5);  // the jointed bodies settle without coming apart
    // The whole rope spans about 0.5, so a piece 1 or more away from the origin would mean that a
    // joint has given way.
    for (const ObjectRef& piece : rope.segments) EXPECT_LT(glm::length(piece->transform().position()), 1.0f);

    holder.SetActive(false);
    // The frame lets the removal of the segments finish before the children are counted.
    test.RunFrames(1);
    EXPECT_TRUE(rope.segments.empty());
    EXPECT_TRUE(holder.transform().children().empty());
}

}  // namespace
