/*
 * Drives the gas-pressure, connected-vessels and water-pump lesson scripts through a simulated
 * world and checks what the learner would see. Each fixture-based test builds its objects by name,
 * attaches scripts whose fields refer to those names, runs frames or seconds, then compares
 * positions, counts and particle states. Objects have to exist before the script that refers to
 * them is attached, and a frame usually runs before the first check. The molecules' speed
 * multiplier and the physics bounce threshold are shared beyond a single object, so the order of
 * reading, changing and restoring them matters.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "lessons/pressure/MoleculeBounceScript.h"
#include "lessons/pressure/PascalVaseFillScript.h"
#include "lessons/pressure/PascalVaseScript.h"
#include "lessons/pressure/PlungerScriptOneOnly.h"
#include "lessons/pressure/WaterpumpScript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

// The page member must stay declared before the test reference: members are initialised in
// declaration order, and the reference is taken from the finished page.
class PressureTest : public ::testing::Test {
protected:
    LessonFixture page;
    TestWorld& test = page.test();
};

// ---- the gas page ---------------------------------------------------------------------------

// A container of world scale 2 (speed multiplier 1) with eight molecules high in
// the gas, and the plunger above it. The molecules' bodies are kinematic, so they
// stay where the plunger puts them.
class PlungerTest : public PressureTest {
protected:
    // Non-owning pointers, added by Build in creation order, so index 0 is the molecule placed
    // lowest.
    std::vector<SceneObject*> molecules;

    // Plunger is the C++ type handed back and type is the name the script is created under. The
    // two must agree, because the reference dynamic_cast below throws std::bad_cast when the
    // created script is not a Plunger.
    template <class Plunger = PlungerScript>
    Plunger& Build(const char* type = "PlungerScript") {
        SceneObject& container = page.Object("Container");
        container.transform().SetLocalScale(Vector3(2));
        SceneObject& gas = page.Object("Gas");
        for (int i = 0; i < 8; ++i) {
            SceneObject& molecule = page.Object("Molecule" + std::to_string(i), &gas);
            // Heights climb by 0.03 from 1.0 to 1.21, so no two molecules tie for lowest. The x
            // positions run from 0 to 1.4 in steps of 0.2, far more than the 0.02 radius, which
            // keeps the spheres from touching.
            molecule.transform().SetLocalPosition(Vector3(0.2f * static_cast<float>(i), 0, 1.0f + 0.03f * static_cast<float>(i)));
            page.Script(molecule, "SphereCollider", {{"radius", 0.02}});
            page.Script(molecule, "Rigidbody", {{"useGravity", false}, {"isKinematic", true}});
            page.Script(molecule, "MoleculeBounceScript", Json::object());
            molecules.push_back(&molecule);
        }
        auto& plunger = dynamic_cast<Plunger&>(
            page.Script(page.Object("Plunger"), type, {{"container", {{"ref", "Container"}}}, {"gasMoleculesParent", {{"ref", "Gas"}}}}));
        // One frame passes before the plunger is handed out, so the tests start from a plunger
        // that has already been through its first frame.
        test.RunFrames(1);
        return plunger;
    }
    static int Dissolved(const PlungerScript& plunger) {
        return static_cast<int>(std::ranges::count_if(plunger.gasMolecules, [](const GasMolecule& m) { return m.isDissolved; }));
    }
    /// Runs while the plunger moves, noting the mark at every change of the dissolved count.
    std::vector<float> MarksWhileMoving(PlungerScript& plunger) {
        // A mark is noted when the count differs from the previous check, whichever way it moved.
        // Two molecules changing within one check would therefore leave a single mark, and a count
        // that never changes leaves the list empty.
        std::vector<float> marks;
        int count = Dissolved(plunger);
        float last = plunger.plungerPosZ;
        int still = 0;
        test.RunUntil([&] {
            if (Dissolved(plunger) != count) {
                count = Dissolved(plunger);
                marks.push_back(plunger.currentPlungerPosZInterval);
            }
            // Counts checks in a row with exactly the same position, and any movement sets it back
            // to 0. The run ends at the 21st equal reading, so a short pause between two steps is
            // not mistaken for the end of the travel.
            still = plunger.plungerPosZ == last ? still + 1 : 0;
            last = plunger.plungerPosZ;
            return still > 20;  // stopped at the end of its travel
        });
        return marks;
    }
};

TEST_F(PlungerTest, PushingDownDissolvesOneMoleculePerIntervalAndPullingUpBringsThemBack) {
    PlungerScript& plunger = Build();
    EXPECT_EQ(MoleculeBounceScript::speedMultiplier, 1);
    EXPECT_EQ(Physics::bounceThreshold(), 0);
    plunger.StartPlungerMove(true);
    // The marks are multiples of 0.14, and the seventh is -0.98. An eighth would lie at -1.12,
    // beyond the travel, so one of the eight molecules stays in the gas. The vectors are compared
    // with exact float equality, so a mark that had gathered rounding error would fail here.
    EXPECT_EQ(MarksWhileMoving(plunger), (std::vector<float>{-0.14f, -0.28f, -0.42f, -0.56f, -0.7f, -0.84f, -0.98f}));
    EXPECT_FLOAT_EQ(plunger.plungerPosZ, -0.99f) << "the next step would pass -1";
    EXPECT_FLOAT_EQ(plunger.transform().localPosition().z, -0.99f);
    test.RunFor(1);
    for (const GasMolecule& m : plunger.gasMolecules)
        if (m.isDissolved) {
            EXPECT_NEAR(m.localPosition().z, 0.6f, 0.05f);
            EXPECT_EQ(m.gameObject->GetComponent<MoleculeBounceScript>()->baseSpeed, 1) << "slow in the liquid";
        }
    EXPECT_LT(plunger.gasMolecules[0].localPosition().z, 0.7f) << "the lowest molecules dissolve first";
    // Molecule 7 started highest, at 1.21, and is the one left undissolved.
    EXPECT_GT(plunger.gasMolecules[7].localPosition().z, 1.1f);

    plunger.SetIsMoving(false);
    plunger.StartPlungerMove(false);
    // The way back starts at -0.99. Reaching -0.84 covers one whole interval from the mark at
    // -0.98, which takes the dissolved count from 7 to 6.
    test.RunUntil([&] { return plunger.plungerPosZ >= -0.84f; });
    test.RunFrames(1);
    plunger.SetIsMoving(false);
    test.RunFrames(3);
    EXPECT_EQ(Dissolved(plunger), 6) << "one interval past the last mark brings one out";
    plunger.StartPlungerMove(false);
    // The six molecules still dissolved come out one at a time, so the count changes six times on
    // the way to 0.
    EXPECT_EQ(MarksWhileMoving(plunger).size(), 6u);
    EXPECT_EQ(plunger.plungerPosZ, 0);
    EXPECT_EQ(Dissolved(plunger), 0);
    test.RunFor(1);
    EXPECT_NEAR(plunger.gasMolecules[0].localPosition().z, 1.3f, 0.05f);
    EXPECT_EQ(plunger.gasMolecules[0].gameObject->GetComponent<MoleculeBounceScript>()->baseSpeed, 10) << "fast in the gas";
}

TEST_F(PlungerTest, ReleasingStopsThePlungerAndTheBounceThresholdComesBackWhenThePageGoes) {
    // Has to be read before Build, because a plunger on the page sets the threshold to 0 and the
    // old value could no longer be seen.
    const float before = Physics::bounceThreshold();
    PlungerScript& plunger = Build();
    plunger.StartPlungerMove(true);
    test.RunFrames(5);
    plunger.SetIsMoving(false);
    // A frame runs between the release and the reading, so held is the resting position and not
    // one taken in the middle of a step.
    test.RunFrames(1);
    const float held = plunger.plungerPosZ;
    test.RunFrames(10);
    EXPECT_EQ(plunger.plungerPosZ, held);
    // Guards the check above, which would also pass for a plunger that had never moved.
    EXPECT_LT(held, 0);
    Destroy(FindObject("Plunger"));
    test.RunFrames(1);
    EXPECT_EQ(Physics::bounceThreshold(), before);
}

TEST_F(PlungerTest, ThePlungerAloneTravelsTo1Point6AndLeavesTheMoleculesBe) {
    auto& plunger = Build<PlungerScriptOneOnly>("PlungerScriptOneOnly");
    plunger.StartPlungerMove(true);
    // The call also serves as the wait: it returns only once the plunger has stopped, so the
    // position below is the end of the travel.
    EXPECT_TRUE(MarksWhileMoving(plunger).empty());
    EXPECT_FLOAT_EQ(plunger.plungerPosZ, -1.6f);
    EXPECT_EQ(Dissolved(plunger), 0);
}

TEST(PlungerPosition, IsKeptToTwoDecimalsWithHalvesToEven) {
    // In hundredths, -12.5 goes to -12 and -13.5 to -14, the even neighbour each time. The last
    // two rows are no halves and go to the nearest: -99.4 to -99 and -100.8 to -101.
    for (auto [x, rounded] : std::vector<std::pair<double, float>>{{-0.145, -0.14f}, {-0.125, -0.12f}, {-0.135, -0.14f}, {-0.994, -0.99f}, {-1.008, -1.01f}})
        EXPECT_FLOAT_EQ(PlungerScript::RoundToHundredths(x), rounded) << x;
}

TEST_F(PressureTest, AMoleculeTakesItsSettingsAndBouncesAtItsScaledSpeed) {
    auto data = std::make_shared<MoleculeBounceData>();
    data->baseSpeed = 3;
    data->moleculeColor = Color(1, 0, 0, 1);
    // Created inactive so that the settings can be assigned before the script first becomes
    // active. Activating it earlier would leave it without the data whose speed and colour are
    // checked below.
    SceneObject& molecule = page.Object("Molecule", nullptr, false);
    page.Script(molecule, "Rigidbody", {{"useGravity", false}});
    page.Script(molecule, "SphereCollider", {{"radius", 0.02}});
    auto& bounce = *molecule.AddComponent<MoleculeBounceScript>();
    bounce._moleculeBounceData = data;
    molecule.SetActive(true);
    MoleculeBounceScript::speedMultiplier = 0.5f;
    EXPECT_EQ(bounce.baseSpeed, 3);
    EXPECT_EQ(bounce.moleculeColor, Color(1, 0, 0, 1));
    auto& body = *molecule.GetComponent<Rigidbody>();
    // 1.4 s stops just short of the 1.5 s wait, and the further 0.2 s brings the total to 1.6 s,
    // just past it.
    test.RunFor(1.4);
    EXPECT_EQ(body.velocity(), Vector3(0)) << "still for 1.5 s";
    test.RunFor(0.2);
    const Vector3 v = body.velocity();
    EXPECT_GT(glm::length(v), 0);
    // The starting direction is not fixed, so only a bound per axis is checked: base speed 3 times
    // the multiplier 0.5 gives 1.5, plus a small tolerance. After ChangeSpeed it is the length of
    // the whole velocity that must match.
    for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(v[i]), 1.5f + 1e-4f);
    bounce.ChangeSpeed(4);
    EXPECT_NEAR(glm::length(body.velocity()), 2, 1e-3) << "4 x the shared 0.5";
    // The multiplier is static and outlives this molecule, so it is put back to 1 for whatever
    // runs next in the process.
    MoleculeBounceScript::speedMultiplier = 1;
}

// ---- connected vessels -------------------------------------------------------------------------

TEST_F(PressureTest, TheFaucetTogglesTheStreamAndAFullVaseResetsOnTheNextTap) {
    SceneObject& liquid = page.Object("Liquid");
    auto material = std::make_shared<Material>("Standard");
    material->SetFloat("_FillAmount", 1.5f);
    liquid.AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    SceneObject& stream = page.Object("Stream");
    stream.AddComponent<ParticleSystem>();
    page.Label("ResetText").SetActive(false);
    page.Object("Ripple");
    SceneObject& surface = page.Object("Surface");
    surface.transform().SetLocalPosition(Vector3(0, -1, 0));
    SceneObject& faucet = page.Box("Faucet", Vector3(0, 0, 0));
    auto& vase = dynamic_cast<PascalVaseScript&>(page.Script(
        faucet, "PascalVaseScript",
        {{"pascalVaseLiquid", {{"ref", "Liquid"}}}, {"touchRipple", {{"ref", "Ripple"}}}, {"runningWater", {{"ref", "Stream"}}},
         {"resetText", {{"ref", "ResetText"}}}, {"waterSurfaceCollider", {{"ref", "Surface"}}}}));
    test.RunFrames(1);
    Material& shown = *liquid.GetComponent<MeshRenderer>()->material();
    auto& water = *stream.GetComponent<ParticleSystem>();

    page.TapOn("Faucet");
    EXPECT_TRUE(vase.isFaucetOpen);
    EXPECT_TRUE(water.isEmitting());
    EXPECT_FALSE(FindObject("Ripple"));
    page.TapOn("Faucet");
    EXPECT_FALSE(water.isEmitting());
    // Opens the faucet again, so that the stream is running when the vase fills. Otherwise the
    // check that filling stops it would prove nothing.
    page.TapOn("Faucet");

    shown.SetFloat("_FillAmount", -0.8f);  // the stream filled it
    // Moved away from its starting height of -1, so that the reset has something to undo.
    surface.transform().SetLocalPosition(Vector3(0, 1, 0));
    test.RunFrames(1);
    EXPECT_TRUE(vase.isVaseFull);
    EXPECT_FALSE(water.isEmitting());
    EXPECT_TRUE(FindObject("ResetText")) << "the reset text shows";
    test.Tap(page.ScreenCentre() + Vector2(300, 300));  // misses the faucet
    EXPECT_FALSE(vase.isVaseFull);
    EXPECT_FALSE(vase.isFaucetOpen);
    EXPECT_EQ(shown.GetFloat("_FillAmount"), 1.5f);
    EXPECT_EQ(surface.transform().localPosition(), Vector3(0, -1, 0));
    EXPECT_TRUE(FindObject("Ripple"));
    EXPECT_FALSE(FindObject("ResetText"));
}

TEST_F(PressureTest, TheLevelRisesAtAThirdInTheVasesNarrowParts) {
    auto& fill = page.Add<PascalVaseFillScript>();
    fill.speed = 3;
    // With speed 3, a third is 1. The fill amount falls as the vase fills, so the rows go from
    // empty to full and cross between full speed and a third several times.
    for (auto [amount, rise] : std::vector<std::pair<float, float>>{{1.5f, 3}, {1.2f, 1}, {0.4f, 1}, {0.2f, 3}, {-0.1f, 1}, {-0.5f, 1}, {-0.8f, 1}, {-0.85f, 3}})
        EXPECT_FLOAT_EQ(fill.RiseSpeed(amount), rise) << amount;
}

// ---- the water pump ------------------------------------------------------------------------------

TEST_F(PressureTest, AStrokeRaisesTheWaterUntilTheTankIsFullAndThenItSpills) {
    SceneObject& pump = page.Box("Pump", Vector3(0, 0, 0));
    page.Object("Water");
    for (const char* name : {"Stream", "Spill"}) page.Object(name).AddComponent<ParticleSystem>();
    auto& script = dynamic_cast<WaterpumpScript&>(page.Script(
        pump, "WaterpumpScript",
        {{"WaterStream", {{"ref", "Stream"}}}, {"WaterSpill", {{"ref", "Spill"}}}, {"waterLevel", {{"ref", "Water"}}}}));
    auto& spill = *FindObject("Spill")->GetComponent<ParticleSystem>();
    // Plays one whole stroke and tells whether the spill ran at any check during it. The result is
    // remembered in spilled because the spill has stopped again by the end, as the last check of
    // this test shows.
    const auto stroke = [&] {
        bool spilled = false;
        page.TapOn("Pump");
        page.TapOn("Pump");  // ignored: a stroke is running
        test.RunUntil([&] {
            spilled = spilled || spill.isEmitting();
            return !script.ispumping;
        });
        return spilled;
    };
    EXPECT_FALSE(stroke());
    EXPECT_NEAR(script.waterHeight, 0.4f, 1e-4f);
    EXPECT_NEAR(FindObject("Water")->transform().localPosition().y, 0.4f, 1e-4f);
    // From 1.8 a stroke of 0.4 would reach 2.2, but the height is held at 1.95. That stroke does
    // not spill yet; the next one, which starts from the full tank, does.
    script.waterHeight = 1.8f;
    EXPECT_FALSE(stroke());
    EXPECT_FLOAT_EQ(script.waterHeight, 1.95f);
    EXPECT_TRUE(stroke()) << "a stroke on a full tank spills";
    EXPECT_FALSE(spill.isEmitting());
}

}  // namespace
