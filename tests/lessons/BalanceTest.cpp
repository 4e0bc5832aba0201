/*
 * Drives the balance lessons through taps, held touches and simulated time, then reads the labels,
 * poses and script fields that result. The tests build small scenes by name with LessonFixture and
 * wire the scripts to them through JSON references, so object names, field names and tap targets
 * have to agree. The platform balance has a fixture of its own with pieces, pans and hidden slots,
 * and the two lever pages share one builder. The last test checks gravity that follows a turned
 * page, including the scene-wide value that has to be put back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "lessons/balance/ARPlatformBalanceController.h"
#include "lessons/balance/ARSeesawController.h"
#include "lessons/balance/ARWheelbarrowController.h"
#include "lessons/balance/WeighingScaleWeightsScript.h"
#include "lessons/common/LessonLabel.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

class BalanceTest : public ::testing::Test {
protected:
    // Must stay declared before test, which is initialised from it.
    LessonFixture page;
    TestWorld& test = page.test();

    static std::string TextOf(const std::string& label) { return LessonLabel::Text(FindObject(label)); }
    static SceneObject& Named(const std::string& name) {
        // Roots are tried in order, each before its descendants, and the first match wins. Names
        // that occur more than once, such as TouchRipple, therefore give the earliest one, here
        // the ripple under 350g_weight1.
        for (Transform* root : World::Current().activeScene().RootTransforms()) {
            if (root->sceneObject().name == name) return root->sceneObject();
            if (Transform* t = root->FindDeep(name)) return t->sceneObject();
        }
        // ADD_FAILURE marks the test as failed but doesn't end it, so a real object still has to
        // be returned for the caller's reference.
        ADD_FAILURE() << "no object " << name;
        return Missing();
    }
    static SceneObject& Missing() { return CreateObject("missing"); }
    void Taps(std::initializer_list<std::string> names) {
        for (const std::string& name : names) page.TapOn(name);
    }
};

// ---- the platform balance -----------------------------------------------------------------

class PlatformBalanceTest : public BalanceTest {
protected:
    ARPlatformBalanceController* balance = nullptr;

    void SetUp() override {
        SceneObject& root = page.Object("Balance");
        // The four pieces stand at x = -1.5, -0.5, 0.5 and 1.5, in the order of the names.
        float x = -1.5f;
        for (const char* name : {"350g_weight1", "350g_weight2", "500g_weight1", "500g_weight2"}) {
            SceneObject& piece = page.Box(name, Vector3(x, -2, 0), &root);
            page.Object("TouchRipple", &piece);
            x += 1;
        }
        for (const char* side : {"L", "R"}) {
            SceneObject& pan = page.Object(std::string("Pan") + side, &root);
            page.Box(std::string("BalancePan") + side, Vector3(side[0] == 'L' ? -2.0f : 2.0f, 1, 0), &pan);
            page.Object("TouchRipple", &pan, false);
            // The slot names are put together from weight, side and number, for instance "350g_" +
            // "L" + "1" = "350g_L1". They start hidden, and placing a piece on the pan shows the
            // matching slot.
            for (const char* slot : {"350g_", "500g_"})
                for (int n : {1, 2}) page.Object(slot + std::string(side) + std::to_string(n), &pan, false);
        }
        page.Object("Pin", &root);
        for (const char* label : {"labelPick", "labelPanL", "labelPanR", "pickText", "panLText", "panRText", "weightLText", "weightRText"})
            page.Label(label, &root);
        Json fields = {{"objPin", {{"ref", "Pin"}}}, {"panL", {{"ref", "PanL"}}}, {"panR", {{"ref", "PanR"}}}};
        // Each label object has the same name as the script field that refers to it, so one list
        // serves for both.
        for (const char* label : {"labelPick", "labelPanL", "labelPanR", "pickText", "panLText", "panRText", "weightLText", "weightRText"})
            fields[label] = {{"ref", label}};
        // The cast to a reference throws if the script has another type, so balance is set
        // whenever a test body runs.
        balance = &dynamic_cast<ARPlatformBalanceController&>(page.Script(root, "ARPlatformBalanceController", fields));
    }

    int PiecesOnTable() const {
        int shown = 0;
        // activeSelf counts as 0 or 1, so the sum is the number of pieces still shown on the
        // table.
        for (const char* name : {"350g_weight1", "350g_weight2", "500g_weight1", "500g_weight2"}) shown += Named(name).activeSelf();
        return shown;
    }
};

TEST_F(PlatformBalanceTest, EqualPansLevelTheBeamAndAHeavierLeftTipsItWithinASecond) {
    EXPECT_EQ(TextOf("pickText"), "Pick weight");
    EXPECT_EQ(TextOf("weightLText"), "0 g");
    Taps({"350g_weight1", "BalancePanL", "350g_weight2", "BalancePanR"});
    EXPECT_EQ(TextOf("weightLText"), "350 g");
    EXPECT_EQ(TextOf("weightRText"), "350 g");
    // balanceScale is the sign of the tilt: 0 for equal pans, -1 for a heavier left pan and 1 for
    // a heavier right one.
    EXPECT_EQ(balance->balanceScale, 0);
    EXPECT_EQ(TextOf("panLText"), "Clear weights");
    Taps({"500g_weight1", "BalancePanL"});
    EXPECT_EQ(TextOf("weightLText"), "850 g");
    // Just over the one second that the beam takes, so the transition must have arrived at -1 and
    // not merely be close.
    test.RunFor(1.05);
    EXPECT_FLOAT_EQ(balance->transitionScale, -1);
    SceneObject& expected = page.Object("ExpectedPose");
    expected.transform().SetLocalEulerAngles(Vector3(0, -180, -8));
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared: it is 1 for equal poses whichever sign the engine holds.
    EXPECT_NEAR(std::abs(glm::dot(Named("Pin").transform().localRotation(), expected.transform().localRotation())), 1, 1e-5);
    // The pans end 0.04 below and above 0.40, with the heavier left one lower.
    EXPECT_NEAR(Named("PanL").transform().localPosition().y, 0.36f, 1e-5);
    EXPECT_NEAR(Named("PanR").transform().localPosition().y, 0.44f, 1e-5);
    EXPECT_TRUE(Named("350g_L1").activeSelf() && Named("500g_L1").activeSelf() && Named("350g_R1").activeSelf());
}

TEST_F(PlatformBalanceTest, LiftingASecondPieceSetsTheFirstBackDown) {
    Taps({"350g_weight1", "500g_weight2"});
    SceneObject& first = Named("350g_weight1");
    // Setting a piece down puts it at height 0.02, while a lifted piece hangs at 0.3. Only the
    // height changes, so x is compared exactly.
    EXPECT_FLOAT_EQ(first.transform().localPosition().y, 0.02f);
    EXPECT_EQ(first.transform().localPosition().x, -1.5f);
    // The collider is what makes a piece tappable: it is off while the piece is lifted and has to
    // come back on, or the piece could not be picked again.
    EXPECT_TRUE(first.GetComponent<Collider>()->enabled);
    EXPECT_TRUE(Named("TouchRipple").activeSelf());
    EXPECT_FLOAT_EQ(Named("500g_weight2").transform().localPosition().y, 0.3f);
    EXPECT_FALSE(Named("500g_weight2").GetComponent<Collider>()->enabled);
    EXPECT_EQ(balance->pickWeight, "500g_weight2");
    EXPECT_EQ(TextOf("panLText"), "Place weight");
}

TEST_F(PlatformBalanceTest, ClearingAPanReturnsExactlyItsPiecesToTheTable) {
    // This leaves 350 + 500 + 500 g on the left pan and 350 g on the right, with nothing left to
    // pick. Clearing the left pan must bring back three pieces and leave the right one's alone.
    Taps({"350g_weight1", "BalancePanL", "350g_weight2", "BalancePanR", "500g_weight1", "BalancePanL", "500g_weight2", "BalancePanL"});
    EXPECT_EQ(TextOf("pickText"), "");
    EXPECT_EQ(PiecesOnTable(), 0);
    page.TapOn("BalancePanL");
    EXPECT_EQ(PiecesOnTable(), 3);
    EXPECT_EQ(TextOf("pickText"), "Pick weight");
    EXPECT_EQ(TextOf("weightLText"), "0 g");
    EXPECT_EQ(TextOf("panLText"), "");
    EXPECT_FALSE(Named("500g_L2").activeSelf());
    EXPECT_EQ(balance->balanceScale, 1) << "the right pan now holds the only weight";
    page.TapOn("BalancePanL");
    EXPECT_EQ(PiecesOnTable(), 3) << "an empty pan stays empty";
    page.TapOn("BalancePanR");
    EXPECT_EQ(PiecesOnTable(), 4);
}

TEST_F(PlatformBalanceTest, AChangeWhileTheBeamMovesStartsFromThePreviousTarget) {
    Taps({"500g_weight1", "BalancePanL"});
    test.RunFor(0.5);
    EXPECT_NEAR(balance->transitionScale, -0.5f, 0.1f);
    // Both pans now hold 500 g, so the new target is 0. The move starts from the old target, -1,
    // although the beam had only reached about -0.5.
    Taps({"500g_weight2", "BalancePanR"});
    EXPECT_EQ(balance->startScale, -1);
    // The bound leaves room for time that passes during the taps, while a start from -0.5 would
    // fail it.
    EXPECT_LT(balance->transitionScale, -0.8f) << "restarted from -1, not from the pose at -0.5";
    test.RunFor(1.1);
    EXPECT_FLOAT_EQ(balance->transitionScale, 0);
}

// ---- the dial scale -------------------------------------------------------------------------

TEST_F(BalanceTest, AWeightOfTwoSinksThePlatformAndTurnsTheNeedleAndLiftingItReversesBoth) {
    SceneObject& scale = page.Object("Scale");
    page.Box("Platform", Vector3(0, -1, 0), &scale);
    page.Object("Needle", &page.Object("Dial", &scale));
    SceneObject& pieces = page.Object("Weights");
    std::vector<WeighingScaleWeightsScript*> weights;
    // Two pieces share the scale, so the test can see that a move of one locks the other.
    for (float x : {0.0f, 3.0f}) {
        SceneObject& piece = page.Box(x == 0 ? "Weight" : "OtherWeight", Vector3(x, 0.2f, 0), &pieces);
        piece.transform().SetLocalScale(Vector3(0.5f));
        page.AnimatorWith(piece, {"MoveToScale", "MoveAwayFromScale"});
        page.Script(piece, "Rigidbody", {{"useGravity", false}});
        weights.push_back(&dynamic_cast<WeighingScaleWeightsScript&>(page.Script(piece, "WeighingScaleWeightsScript", {{"weightValue", 2}})));
    }
    WeighingScaleWeightsScript& weight = *weights[0];
    Animator& animator = *Named("Weight").GetComponent<Animator>();
    page.TapOn("Weight");
    // Reading the triggers also uses them up: the later read expects only MoveAwayFromScale,
    // without this one.
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"MoveToScale"});
    EXPECT_TRUE(weights[1]->isMoving) << "every piece of the scale refuses taps";
    weight.OnAnimationFinished();  // the animation's end event
    ASSERT_TRUE(test.RunUntil([&] { return weight.isAtPlatform; }, 5));
    // The first piece has reached the platform but is still moving, so the tap on the other must
    // set no trigger.
    page.TapOn("OtherWeight");
    EXPECT_TRUE(LessonFixture::TriggersSet(*Named("OtherWeight").GetComponent<Animator>()).empty());
    ASSERT_TRUE(test.RunUntil([&] { return !weight.isMoving; }, 5));
    // A weightValue of 2 lowers the platform by 0.2, from -1 to -1.2, and turns the needle by 72
    // degrees.
    EXPECT_NEAR(Named("Platform").transform().localPosition().y, -1.2f, 0.002f);
    EXPECT_NEAR(Named("Needle").transform().localEulerAngles().y, 72, 0.5f);

    page.TapOn("Weight");
    // Waits for the platform as well as the piece, since the checks below need both to have come
    // to rest.
    ASSERT_TRUE(test.RunUntil([&] { return !weight.isMoving && Named("Platform").transform().localPosition().y > -1.01f; }, 5));
    EXPECT_NEAR(Named("Platform").transform().localPosition().y, -1, 0.002f);
    EXPECT_NEAR(Named("Needle").transform().localEulerAngles().y, 0, 0.5f);
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"MoveAwayFromScale"});
    EXPECT_NEAR(Named("Weight").transform().localPosition().y, weight.initWeightPosOnTopOfScale.y, 0.01f);
}

// ---- levers -----------------------------------------------------------------------------------

/// A lever page: its control boxes along x, the moving part "Seat", three labels;
/// the limit 0.1 (quaternion z) and 20 degrees a second.
void Lever(LessonFixture& page, const char* type, const char* partField, std::initializer_list<std::pair<const char*, float>> controls) {
    // The scripts name their moving part differently (seatObject, tiltObject), so the field name
    // is passed in; the other fields are common to both.
    SceneObject& lever = page.Object("Lever");
    for (auto [name, x] : controls) page.Box(name, Vector3(x, 0, 0), &lever);
    page.Object("Seat", &lever);
    for (const char* label : {"Effort", "Load", "Fulcrum"}) page.Label(label, &lever);
    page.Script(lever, type,
                {{partField, {{"ref", "Seat"}}}, {"labelEffort", {{"ref", "Effort"}}}, {"labelLoad", {{"ref", "Load"}}},
                 {"labelFulcrum", {{"ref", "Fulcrum"}}}, {"tiltLimit", 0.1}, {"tiltSpeed", 20}});
}

TEST_F(BalanceTest, TheSeesawTurnsToItsLimitAndBackTheOtherWay) {
    Lever(page, "ARSeesawController", "seatObject", {{"seesawCtrl_tiltL", -2}, {"seesawCtrl_tiltR", 2}});
    const auto tilt = [&] { return Named("Seat").transform().localRotation().z; };
    EXPECT_FALSE(Named("Effort").activeSelf());
    page.TapOn("seesawCtrl_tiltR");
    EXPECT_TRUE(Named("Effort").activeSelf());
    // The labels trade places with the direction: Effort stands here for a tilt to the right, and
    // Load stands here after a tilt to the left.
    EXPECT_EQ(Named("Effort").transform().localPosition(), Vector3(-25, 10, 0));
    // The limit is a quaternion z, the sine of half the angle: 0.1 is about 11.5 degrees, reached
    // in some 0.6 seconds at 20 degrees a second. Three seconds would go far beyond it if nothing
    // stopped the seat.
    test.RunFor(3);
    const float stopped = tilt();
    EXPECT_GT(stopped, 0.1f);
    EXPECT_LT(stopped, 0.1f + 0.01f) << "stops within a step of the limit";
    test.RunFor(1);
    // Compared exactly, because a seat at its limit must not creep any further.
    EXPECT_EQ(tilt(), stopped);
    page.TapOn("seesawCtrl_tiltL");
    EXPECT_EQ(Named("Load").transform().localPosition(), Vector3(-25, 10, 0));
    test.RunFor(6);
    EXPECT_LT(tilt(), -0.1f);
    EXPECT_GT(tilt(), -0.11f);
}

TEST_F(BalanceTest, TheWheelbarrowLiftsWhileHeldAndLowersWhenTheFingerLiftsAnywhere) {
    Lever(page, "ARWheelbarrowController", "tiltObject", {{"barrowCtrl_tiltUp", 2}});
    const auto tilt = [&] { return Named("Seat").transform().localRotation().z; };
    const Vector2 handle = *test.ScreenPointOf("barrowCtrl_tiltUp");
    const Vector2 elsewhere = page.ScreenCentre() + Vector2(-200, 0);
    // The second pass ends the touch by cancelling it, and also shows that the lever can be lifted
    // again after a first release.
    for (bool cancelled : {false, true}) {
        test.HoldTouch(handle);
        test.RunFor(3);
        EXPECT_LT(tilt(), -0.1f);
        EXPECT_TRUE(Named("Effort").activeSelf());
        // The finger leaves the handle before it lifts, so the release can't be noticed by a hit
        // on the handle alone.
        test.MoveTouch(elsewhere);
        if (cancelled)
            test.CancelTouch();
        else
            test.LiftTouch(elsewhere);
        test.RunFor(3);
        EXPECT_NEAR(tilt(), 0, 0.01f) << (cancelled ? "a cancelled touch" : "a lifted finger");
        EXPECT_FALSE(Named("Effort").activeSelf());
    }
}

// ---- gravity relative to the page ------------------------------------------------------------

TEST_F(BalanceTest, ABodyFallsTowardThePagesDownAndTurnedGravityComesBackWhenThePageGoes) {
    SceneObject& pageObject = page.Object("Page");
    // A quarter turn about z carries the page's down, (0, -1, 0), to (1, 0, 0), so the ball must
    // gain speed along +x and not along y.
    pageObject.transform().SetRotation(AngleAxis(90, Vector3(0, 0, 1)));
    SceneObject& ball = page.Object("Ball", &pageObject);
    page.Script(ball, "Rigidbody", {{"useGravity", false}});
    page.Script(ball, "ApplyRelativeGravity", {{"gravityDiminisher", 2}});
    test.RunFor(1);
    const Vector3 v = ball.GetComponent<Rigidbody>()->velocity();
    // With the body's own gravity off, only the script pulls. A gravityDiminisher of 2 halves
    // 9.81, giving about 4.9 after one second.
    EXPECT_NEAR(v.x, 9.81f / 2, 0.2f);
    EXPECT_NEAR(v.y, 0, 0.05f);

    const Vector3 before = Physics::gravity();
    SceneObject& turned = page.Object("TurnedPage");
    turned.transform().SetRotation(AngleAxis(90, Vector3(0, 0, 1)));
    page.Script(turned, "ChangeScenePhysicsRelToRotation", {{"multiplier", 2}});
    test.RunFrames(1);
    // Down turned by 90 degrees and doubled: a before.y of -9.81 gives an x of 19.62.
    EXPECT_NEAR(Physics::gravity().x, -2 * before.y, 1e-3);
    Destroy(&turned);
    test.RunFrames(1);
    // Gravity belongs to the whole scene system, so losing the page has to restore the earlier
    // vector exactly, or other bodies would keep falling sideways.
    EXPECT_EQ(Physics::gravity(), before);
}

}  // namespace
