// The circuits and magnets: the current along the wire and the compass, switches
// and bulbs, the electromagnet, motor and generator, magnets and the beam.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "lessons/circuits/ACGeneratorController.h"
#include "lessons/circuits/ARMagnetController.h"
#include "lessons/circuits/ARRutherfordController.h"
#include "lessons/circuits/DCMotorController.h"
#include "lessons/circuits/ElectricCircuitController.h"
#include "lessons/circuits/ElectricCircuitParticlePathFlow.h"
#include "lessons/circuits/ElectricCircuitPath_Comp.h"
#include "lessons/circuits/ElectromagneticNailController.h"
#include "lessons/circuits/FlipMagnets.h"
#include "lessons/circuits/LightBulbToggleScript.h"
#include "lessons/circuits/MagnetPoleController.h"
#include "lessons/circuits/OpenClosedCircuitScript.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

// Builds the JSON object {"ref": name}, the form in which the scripts' fields below are pointed at
// a scene object. The name must match the one the object was created with, so a renamed object
// needs its references renamed too.
Json Ref(const std::string& name) { return {{"ref", name}}; }

// An angle of 0..360 as -180..180.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// Shared base for the circuit and magnet tests. It resets the one piece of static state they touch
// and adds shorthand for effects and angles. The tests reach their scene objects by name, so names
// have to stay unique within a scene.
class CircuitsTest : public ::testing::Test {
protected:
    // The battery's turn is kept for the life of the app: every test starts from a fresh app.
    void SetUp() override { ElectricCircuitController::isBatteryOnOrigPos = false; }
    // The flag is static and outlives the fixture, so it is put back here as well, or a test of
    // another suite that runs next would start with a turned battery.
    void TearDown() override { ElectricCircuitController::isBatteryOnOrigPos = false; }

    /// A particle effect that waits to be played.
    ParticleSystem& Effect(const std::string& name, SceneObject* parent = nullptr) {
        // Created inactive so that playOnAwake is already off when the object wakes. On an active
        // object the effect could start before the setting is changed.
        SceneObject& object = page.Object(name, parent, false);
        auto* effect = object.AddComponent<ParticleSystem>();
        effect->settings.playOnAwake = false;
        object.SetActive(true);
        return *effect;
    }
    // Dereferences both lookups without a check, so the named object must exist and carry a
    // ParticleSystem. Do not call it after the object has been destroyed, when FindObject gives
    // null.
    static ParticleSystem& EffectOn(const char* name) { return *FindObject(name)->GetComponent<ParticleSystem>(); }
    // Reads an angle of 330 as -30. A half turn may come back as 180 or, after rounding, just
    // under -180, which is why callers compare its absolute value.
    static float LocalZ(const char* name) { return Signed(FindObject(name)->transform().localEulerAngles().z); }

    // Must stay declared before test: members are initialised in order of declaration, and test is
    // a reference obtained from page.
    LessonFixture page;
    TestWorld& test = page.test();
};

TEST_F(CircuitsTest, EveryScriptIsRegisteredWithTheOperationsButtonsCall) {
    for (const char* type : {"ElectricCircuitController", "ElectricCircuitPath_Comp", "ElectricCircuitParticlePathFlow",
                             "ElectromagneticNailController", "OpenClosedCircuitScript", "LightBulbToggleScript",
                             "MagnetPoleController", "FlipMagnets", "ARMagnetController", "DCMotorController",
                             "ACGeneratorController", "ARRutherfordController"})
        EXPECT_TRUE(TypeRegistry::Global().Find(type)) << type;
    // These operations are looked up by their text name, so renaming a method without its
    // registration shows up here and not at compile time.
    for (const auto& [type, operation] : std::vector<std::pair<const char*, const char*>>{
             {"ElectricCircuitController", "ResetCircuit"},
             {"ACGeneratorController", "ToggleACGenerator"},
             {"MagnetPoleController", "CheckMagnets"}}) {
        const TypeInfo* info = TypeRegistry::Global().Find(type);
        // An assertion that ends the test, because the next line dereferences both the type and
        // the operation.
        ASSERT_TRUE(info && info->FindOperation(operation)) << type << "." << operation;
        EXPECT_FALSE(info->FindOperation(operation)->takesArgument);
    }
}

// ---- the circuit with its compass ------------------------------------------------

// The circuit's current flows along a unit square (straight, closed) of four
// children: (0,0,0) -> (1,0,0) -> (1,0,1) -> (0,0,1), one unit a second.
class CompassCircuitTest : public CircuitsTest {
protected:
    void SetUp() override {
        CircuitsTest::SetUp();
        Build();
    }
    // Kept apart from SetUp so that a test can destroy the page and build it a second time within
    // the same app life. It sets root and circuit anew, and the old pointers are dead once the
    // root is destroyed.
    void Build() {
        root = &page.Object("Circuit");
        page.Box("Switch Head", {-1.5f, 0, 0}, root);
        page.Box("Battery Holder", {1.5f, 0, 0}, root);
        page.Object("FieldHolder", root);
        page.Object("Needle", root);
        Effect("Field", root);

        // Stays inactive until its points, particle settings and two scripts are in place, so that
        // nothing wakes with half of its setup.
        SceneObject& current = page.Object("Current", root, false);
        // Raised five units while the tests expect path points at height 0. The path is therefore
        // checked in the object's own space, and a path given in world space would fail.
        current.transform().SetPosition({0, 5, 0});
        for (Vector3 corner : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 1), Vector3(0, 0, 1)})
            page.Object("Point", &current).transform().SetLocalPosition(corner);
        auto* particles = current.AddComponent<ParticleSystem>();
        particles->settings.playOnAwake = false;
        // At one unit a second a lap of the square takes four seconds, and a particle's age in
        // seconds equals the distance it has travelled. The lifetime of 100 outlasts the runs in
        // these tests, so no particle dies on the way.
        particles->settings.startSpeed = 1;
        particles->settings.startLifetime = 100;
        particles->settings.rateOverTime = 5;
        page.Script(current, "ElectricCircuitPath_Comp", {{"isSmooth", false}, {"isCircuit", true}});
        page.Script(current, "ElectricCircuitParticlePathFlow", {});
        current.SetActive(true);

        // The cast is to a reference, so a wrong type throws and fails the test at once instead of
        // leaving a null pointer. Json::array keeps the single field effect a list.
        circuit = &dynamic_cast<ElectricCircuitController&>(page.Script(
            *root, "ElectricCircuitController",
            {{"currentFlowParticle", Ref("Current")}, {"magneticFieldHolder", Ref("FieldHolder")},
             {"compassNeedle", Ref("Needle")}, {"batteryHolder", Ref("Battery Holder")},
             {"switchHead", Ref("Switch Head")}, {"magneticFieldParticles", Json::array({Ref("Field")})}}));
        test.RunFrames(1);
    }
    // The reference points into the component, so it must not be held across a rebuild of the
    // page.
    static const paths::Path& Path() { return FindObject("Current")->GetComponent<ElectricCircuitPath_Comp>()->path(); }
    // Tells the direction of flow: the corners taken in order start at (0,0,0), and taken in
    // reverse they start at the last one, (0,0,1).
    static Vector3 PathStart() { return Path().GetPointAtDistance(0, false).position; }
    // True when both effects play. Its negation proves merely that one of them is stopped, so the
    // tests that need both stopped check them separately.
    static bool CurrentFlows() { return EffectOn("Current").isPlaying() && EffectOn("Field").isPlaying(); }

    SceneObject* root = nullptr;
    ElectricCircuitController* circuit = nullptr;
};

TEST_F(CompassCircuitTest, ClosingTheSwitchTurnsTheNeedleAndTheBatteryReversesIt) {
    EXPECT_FALSE(CurrentFlows());
    page.TapOn("Switch Head");
    EXPECT_TRUE(circuit->isSwitchOn);
    EXPECT_NEAR(std::abs(LocalZ("Switch Head")), 180, 0.01f) << "the switch head turns over";
    EXPECT_TRUE(CurrentFlows());
    // The needle swings over time, so the test waits well past the swing and allows a tenth of a
    // degree.
    test.RunFor(10);
    EXPECT_NEAR(LocalZ("Needle"), 90, 0.1f);
    EXPECT_NEAR(FindObject("FieldHolder")->transform().forward().z, 1, 1e-4f) << "the field rings as they were";

    // Turning the battery while closed: the current stops, the battery turns over in
    // six steps, then the current flows the other way round and the needle swings back.
    page.TapOn("Battery Holder");
    EXPECT_FALSE(EffectOn("Current").isPlaying());
    // The field has to be emptied as well as stopped, or rings of the old direction would linger
    // while the battery turns.
    EXPECT_EQ(EffectOn("Field").particleCount(), 0);
    // The flag and the path change with the tap itself, before a single frame of the turn has run.
    // Code that reads them during the turn already sees the new direction.
    EXPECT_TRUE(ElectricCircuitController::isBatteryOnOrigPos);
    EXPECT_EQ(PathStart(), Vector3(0, 0, 1)) << "the points taken in reverse order";
    test.RunFrames(6);
    EXPECT_NEAR(std::abs(LocalZ("Battery Holder")), 180, 0.01f);
    EXPECT_TRUE(CurrentFlows());
    test.RunFor(10);
    EXPECT_NEAR(LocalZ("Needle"), -90, 0.1f);
    // A half turn of the holder takes its forward from +z to -z, so the sign of this one component
    // tells the two directions apart.
    EXPECT_NEAR(FindObject("FieldHolder")->transform().forward().z, -1, 1e-4f) << "the field rings turned round";

    // Opening the switch stops the current and the field and brings the needle home.
    page.TapOn("Switch Head");
    EXPECT_FALSE(EffectOn("Current").isPlaying());
    EXPECT_FALSE(EffectOn("Field").isPlaying());
    test.RunFor(10);
    EXPECT_NEAR(LocalZ("Needle"), 0, 0.1f);
}

TEST_F(CompassCircuitTest, ResetPutsEverythingBackAndTapsElsewhereDoNothing) {
    // A screen point near the corner, away from the boxes, so the tap must leave the switch open.
    test.Tap(Vector2(2, 2));
    EXPECT_FALSE(circuit->isSwitchOn);
    page.TapOn("Switch Head");
    page.TapOn("Battery Holder");
    // Lets the battery finish its turn and the needle get moving, so that the reset has real
    // changes to undo.
    test.RunFor(2);
    circuit->ResetCircuit();
    EXPECT_FALSE(circuit->isSwitchOn);
    EXPECT_FALSE(ElectricCircuitController::isBatteryOnOrigPos);
    EXPECT_EQ(PathStart(), Vector3(0));
    EXPECT_NEAR(LocalZ("Needle"), 0, 1e-3f);
    // The reset sets a fixed pose of -90 about x, reported as 270 and read back through Signed.
    // Build gives the holder no such turn, so this is not a return to the angles the test began
    // with.
    EXPECT_NEAR(Signed(FindObject("Battery Holder")->transform().localEulerAngles().x), -90, 0.01f);
    EXPECT_NEAR(LocalZ("Switch Head"), 0, 1e-3f);
    EXPECT_FALSE(EffectOn("Current").isPlaying());
    // Runs on after the reset, because a needle swing still in progress would show up as a drift
    // away from 0.
    test.RunFor(1);
    EXPECT_NEAR(LocalZ("Needle"), 0, 1e-3f) << "no needle turn goes on";
}

TEST_F(CompassCircuitTest, ThePageLostDuringTheBatteryTurnLeavesNothingButTheTurnedBattery) {
    page.TapOn("Switch Head");
    page.TapOn("Battery Holder");
    // Destroying the root takes its children with it, so the battery vanishes between two steps of
    // its own turn. The frames that follow must neither touch it nor log anything.
    Destroy(root);  // the page is lost mid-turn
    test.RunFrames(10);
    EXPECT_EQ(FindObject("Battery Holder"), nullptr);
    // The text after << is evaluated only when the check fails, so front() is not reached on an
    // empty log.
    EXPECT_TRUE(test.log().Lines().empty()) << test.log().Lines().front().text;

    // Found again: the switch is open and the needle at rest, but the battery stays turned.
    Build();
    EXPECT_FALSE(circuit->isSwitchOn);
    EXPECT_FALSE(CurrentFlows());
    // The static flag survived the destroyed page, so the new path starts at the last corner
    // without any tap on the battery.
    EXPECT_EQ(PathStart(), Vector3(0, 0, 1)) << "the path is built reversed from the start";
    page.TapOn("Switch Head");
    test.RunFor(10);
    EXPECT_NEAR(LocalZ("Needle"), -90, 0.1f);
}

// The current's particles sit on the square at the distance they have travelled.
Vector3 OnSquare(float distance) {
    // The perimeter is 4, so whole laps drop out and the rest picks the side. A distance of 6.5
    // becomes 2.5, which lies on the third side at (0.5, 0, 1).
    const float d = std::fmod(distance, 4.0f);
    if (d < 1) return {d, 0, 0};
    if (d < 2) return {1, 0, d - 1};
    if (d < 3) return {3 - d, 0, 1};
    return {0, 0, 4 - d};
}

TEST_F(CompassCircuitTest, TheCurrentsParticlesFlowRoundThePathAndWithinItsWidth) {
    page.TapOn("Switch Head");
    test.RunFor(3);
    auto& current = EffectOn("Current");
    std::vector<Particle> particles;
    // Three seconds at five particles a second give about 15, so asking for 10 leaves room for the
    // first frames and keeps the loop below from passing on an empty list.
    ASSERT_GE(current.GetParticles(particles), 10);
    for (const Particle& p : particles)
        EXPECT_LT(glm::distance(p.position, OnSquare(p.startLifetime - p.remainingLifetime)), 1e-3f);

    // The width is changed while the current runs, and the check comes one frame later, so the
    // flow must read the field as it goes and not just at its start.
    FindObject("Current")->GetComponent<ElectricCircuitParticlePathFlow>()->pathWidth = 0.1f;
    test.RunFrames(1);
    current.GetParticles(particles);
    float widest = 0;
    for (const Particle& p : particles) {
        // Measured from the centre line of the wire, so pathWidth bounds the distance to either
        // side: with 0.1 a particle may be up to 0.1 away.
        const float off = glm::distance(p.position, OnSquare(p.startLifetime - p.remainingLifetime));
        EXPECT_LE(off, 0.1f + 1e-4f);
        widest = std::max(widest, off);
    }
    // The upper bound alone would also hold if the width were ignored and the particles stayed on
    // the line.
    EXPECT_GT(widest, 0.01f) << "spread across the wire";
}

// ---- switches and bulbs ----------------------------------------------------------

TEST_F(CircuitsTest, TheHookSwitchClosesTheCircuitBeforeTheBulbLightsAndOpeningDarkensItAtOnce) {
    // The script is given no reference to the board, yet tapping it works the switch: the tap need
    // not land on the hook itself.
    page.Box("Board", {0, 0, 0});
    SceneObject& hook = page.Object("Hook");
    // The open pose. The script has to bring the hook to 0 when closing and back to these 30
    // degrees when opening.
    hook.transform().SetLocalEulerAngles({0, 0, 30});
    SceneObject& bulb = page.Object("Bulb");
    auto off = std::make_shared<Material>("Standard");
    auto* renderer = bulb.AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(off);
    auto* lamp = page.Object("Lamp").AddComponent<Light>();
    Effect("Ripple").Play();
    auto& script = dynamic_cast<OpenClosedCircuitScript&>(page.Script(
        page.Object("Circuit"), "OpenClosedCircuitScript",
        {{"hookSwitch", Ref("Hook")}, {"bulb", Ref("Bulb")}, {"lampLight", Ref("Lamp")}, {"touchRipple", Ref("Ripple")}}));
    // Set from code before the first frame, as a material is not a scene object that a Ref can
    // name. The shared pointers also let the checks compare identity, so two equal materials are
    // still told apart.
    script.bulbOnMat = std::make_shared<Material>("Standard");
    test.RunFrames(1);
    EXPECT_FALSE(lamp->enabled);
    EXPECT_TRUE(EffectOn("Ripple").isPlaying());

    page.TapOn("Board");
    EXPECT_FALSE(EffectOn("Ripple").isPlaying());
    EXPECT_EQ(renderer->sharedMaterial(), off) << "the bulb lights once the switch is shut";
    test.RunFor(1);
    EXPECT_NEAR(LocalZ("Hook"), 0, 0.1f);
    EXPECT_EQ(renderer->sharedMaterial(), script.bulbOnMat);
    EXPECT_TRUE(lamp->enabled);

    page.TapOn("Board");
    // Checked with no frame in between: opening darkens the bulb before the hook moves, while
    // closing lights it after the hook has arrived.
    EXPECT_EQ(renderer->sharedMaterial(), off);
    EXPECT_FALSE(lamp->enabled);
    test.RunFor(1);
    EXPECT_NEAR(LocalZ("Hook"), 30, 0.1f);
    EXPECT_EQ(renderer->sharedMaterial(), off);

    // A tap in the middle of the swing turns it back; the lamp stays dark.
    page.TapOn("Board");
    // Three frames leave the hook partway. The second tap must also cancel what the first swing
    // would do at its end, or the lamp would light over an open switch.
    test.RunFrames(3);
    page.TapOn("Board");
    test.RunFor(1);
    EXPECT_NEAR(LocalZ("Hook"), 30, 0.1f);
    EXPECT_FALSE(lamp->enabled);
}

TEST_F(CircuitsTest, ALightBulbTogglesItsHeadAndGlow) {
    page.Box("Bulb", {0, 0, 0});
    auto off = std::make_shared<Material>("Standard");
    auto* renderer = page.Object("Head").AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(off);
    // Starts hidden, so that the first tap has something to show and the second something to hide.
    SceneObject& glow = page.Object("Glow", nullptr, false);
    auto& bulb = dynamic_cast<LightBulbToggleScript&>(
        page.Script(page.Object("Lamp"), "LightBulbToggleScript", {{"head", Ref("Head")}, {"glow", Ref("Glow")}}));
    bulb.LightOnMat = std::make_shared<Material>("Standard");
    test.RunFrames(1);
    // Hits no collider. Here, unlike in the taps that follow, the bulb must keep its state.
    test.Tap(Vector2(2, 2));
    EXPECT_FALSE(bulb.isOn) << "a tap that hits nothing";
    page.TapOn("Bulb");
    EXPECT_EQ(renderer->sharedMaterial(), bulb.LightOnMat);
    EXPECT_TRUE(LessonFixture::Shows(&glow));
    page.TapOn("Bulb");
    EXPECT_EQ(renderer->sharedMaterial(), off);
    EXPECT_FALSE(LessonFixture::Shows(&glow));
}

// ---- electromagnet, motor and generator ------------------------------------------

TEST_F(CircuitsTest, TheElectromagnetPullsTheNailsWhileOnAndDropsThemWhenOff) {
    // With no gravity, whatever speed the nails gain must come from the script: first the pull,
    // later the drop.
    Physics::SetGravity({0, 0, 0});
    page.Box("Switch Head", {-3, 0, 0});
    SceneObject& core = page.Object("BigNail");
    core.transform().SetPosition({0, 3, 0});
    // A trigger reports overlaps without blocking, so the core does not push the nails away.
    core.AddComponent<BoxCollider>()->isTrigger = true;
    Effect("Current");
    Json nails = Json::array();
    for (int i = 0; i < 3; ++i) {
        SceneObject& nail = page.Object("Nail" + std::to_string(i));
        // The nails stand at x = 2, 3 and 4, level with the core at x = 0, so the pull shows as a
        // negative x velocity.
        nail.transform().SetPosition({2.0f + i, 3, 0});
        nail.AddComponent<SphereCollider>()->radius = 0.1f;
        nail.AddComponent<Rigidbody>()->useGravity = false;
        nails.push_back(Ref(nail.name));
    }
    auto& magnet = dynamic_cast<ElectromagneticNailController&>(page.Script(
        page.Object("Electromagnet"), "ElectromagneticNailController",
        {{"switchHead", Ref("Switch Head")}, {"currentParticles", Ref("Current")}, {"bigNail", Ref("BigNail")},
         {"smallNails", nails}}));
    test.RunFrames(1);

    page.TapOn("Switch Head");
    EXPECT_TRUE(magnet.isSwitchOn);
    EXPECT_TRUE(EffectOn("Current").isPlaying());
    test.RunFor(0.5);
    for (int i = 0; i < 3; ++i) {
        const Rigidbody& nail = *FindObject("Nail" + std::to_string(i))->GetComponent<Rigidbody>();
        EXPECT_LT(nail.velocity().x, -0.1f) << "pulled toward the core";
    }

    page.TapOn("Switch Head");
    EXPECT_FALSE(EffectOn("Current").isPlaying());
    test.RunFor(0.5);
    for (int i = 0; i < 3; ++i) {
        const Rigidbody& nail = *FindObject("Nail" + std::to_string(i))->GetComponent<Rigidbody>();
        // Scene gravity is still zero, so a downward speed shows that letting go sets the nails
        // moving and does not just end the pull.
        EXPECT_LT(nail.velocity().y, 0) << "let go, each nail drops along its own down";
    }
}

TEST_F(CircuitsTest, TheMotorTurnsItsRodEveryPhysicsStepWhileTheHookIsClosed) {
    page.Box("HookSwitch", {0, 0, 0});
    page.Object("Rod");
    Effect("RodSparks");
    Effect("Wires");
    auto& motor = dynamic_cast<DCMotorController&>(
        page.Script(page.Object("Motor"), "DCMotorController",
                    {{"hookSwitch", Ref("HookSwitch")}, {"rod", Ref("Rod")}, {"rodParticles", Json::array({Ref("RodSparks")})},
                     {"wireParticles", Json::array({Ref("Wires")})}}));
    test.RunFrames(1);
    page.TapOn("HookSwitch");  // the name holds "Hook" in any case
    EXPECT_TRUE(motor.isSwitchOn);
    // For this switch -30 is the closed pose and 0 the open one.
    EXPECT_NEAR(LocalZ("HookSwitch"), -30, 0.01f);
    EXPECT_TRUE(EffectOn("RodSparks").isPlaying() && EffectOn("Wires").isPlaying());

    const int steps = 20;
    // Read as a raw 0..360 angle. The plain subtraction works because the rod starts near 0 and
    // turns about 40 degrees, well short of the wrap at 360.
    const float before = FindObject("Rod")->transform().localEulerAngles().z;
    test.RunFor(steps * Time::fixedDeltaTime());
    // Two degrees a step over 20 steps make 40. The tolerance of 2.01 allows one step more or
    // less, since frames and physics steps need not line up.
    EXPECT_NEAR(FindObject("Rod")->transform().localEulerAngles().z - before, steps * 2, 2.01f);

    page.TapOn("HookSwitch");
    EXPECT_NEAR(LocalZ("HookSwitch"), 0, 0.01f);
    EXPECT_FALSE(EffectOn("RodSparks").isPlaying() || EffectOn("Wires").isPlaying());
    const float stopped = FindObject("Rod")->transform().localEulerAngles().z;
    test.RunFor(0.5);
    // Compared exactly: with the hook open no step may touch the rod, not even by a rounding
    // error.
    EXPECT_EQ(FindObject("Rod")->transform().localEulerAngles().z, stopped);
}

TEST_F(CircuitsTest, TheGeneratorsSpeedStaysWithinBoundsAndACoilPassingFlashesTheBulb) {
    SceneObject& generator = page.Object("Generator");
    generator.AddComponent<BoxCollider>()->isTrigger = true;
    page.Object("Rod");
    // The large multiplier takes the speed to its bounds well within the three-second runs below.
    auto& ac = dynamic_cast<ACGeneratorController&>(
        page.Script(generator, "ACGeneratorController", {{"rod", Ref("Rod")}, {"accelerationMultiplier", 100}}));
    ac.bulbMaterial = std::make_shared<Material>("Standard");
    // The generator is still off, so a second of slowing down from 0 must not push the speed
    // negative.
    test.RunFor(1);
    EXPECT_EQ(ac.Speed, 0) << "never below 0";

    ac.ToggleACGenerator();
    test.RunFor(3);
    EXPECT_EQ(ac.Speed, 10) << "never above 10";

    // A coil passes the magnet: two flashes, as bright as the speed makes them.
    SceneObject& coil = page.Object("Coil");
    // The coil first rests outside the generator's trigger box for two frames, so that the move to
    // the centre counts as an entry.
    coil.transform().SetPosition({5, 0, 0});
    coil.AddComponent<SphereCollider>()->radius = 0.1f;
    // Kinematic, so the test places it through its transform and no force moves it.
    coil.AddComponent<Rigidbody>()->isKinematic = true;
    test.RunFrames(2);
    coil.transform().SetPosition({0, 0, 0});
    float brightest = 0;
    // The flash rises and fades again, so the alpha is sampled after each frame and the peak is
    // kept.
    for (int frame = 0; frame < 30; ++frame) {
        test.RunFrames(1);
        brightest = std::max(brightest, ac.bulbMaterial->color().a);
    }
    // At the top speed of 10 the expected peak is 0.05 * 10 * 2 = 1.
    EXPECT_NEAR(brightest, 0.05f * 10 * 2, 0.05f);
    const float last = ac.bulbMaterial->color().a;
    test.RunFrames(10);
    EXPECT_EQ(ac.bulbMaterial->color().a, last) << "the flicker is over";

    ac.ToggleACGenerator();
    test.RunFor(3);
    EXPECT_EQ(ac.Speed, 0) << "it slows to rest";
}

// ---- magnets ---------------------------------------------------------------------

class MagnetPairTest : public CircuitsTest {
protected:
    void SetUp() override {
        CircuitsTest::SetUp();
        SceneObject& pair = page.Object("Pair");
        pairAnimator = &page.AnimatorWith(pair, {"Attract", "Repel"});
        page.Box("Trigger1", {-1, 0, 0});
        page.Box("Trigger2", {1, 0, 0});
        // A box that is neither trigger, for a tap that hits something the magnets should ignore.
        page.Box("Table", {0, -2, 0});
        Effect("RippleA").Play();
        Effect("RippleB").Play();
        // The magnets are made before the pole controller, whose fields refer to them by name.
        // Each one's script drives the animator on its own object and knows the pair as its
        // parent.
        for (const char* name : {"Magnet1", "Magnet2"}) {
            SceneObject& magnet = page.Object(name);
            page.AnimatorWith(magnet, {"Play"});
            page.Script(magnet, "FlipMagnets", {{"MagnetParent", Ref("Pair")}, {"anim", Ref(name)}});
        }
        poles = &dynamic_cast<MagnetPoleController&>(page.Script(
            pair, "MagnetPoleController",
            {{"magnet1", Ref("Magnet1")}, {"magnet2", Ref("Magnet2")}, {"trigger1", Ref("Trigger1")},
             {"trigger2", Ref("Trigger2")}, {"touchRippleA", Ref("RippleA")}, {"touchRippleB", Ref("RippleB")},
             {"anim", Ref("Pair")}}));
        test.RunFrames(1);
    }
    // Both colliders must be enabled. Static, so that it can be handed to RunUntil as the
    // condition to wait for.
    static bool TriggersOpen() {
        return FindObject("Trigger1")->GetComponent<BoxCollider>()->enabled &&
               FindObject("Trigger2")->GetComponent<BoxCollider>()->enabled;
    }
    /// Taps a magnet's trigger and plays the flip and the pair's answer to the end.
    std::vector<std::string> Flip(const char* trigger) {
        page.TapOn(trigger);
        // Checked straight after the tap, with no frame run: input has to close at once, or a
        // second tap could start another flip during the first.
        EXPECT_FALSE(TriggersOpen()) << "closed while the magnets move";
        EXPECT_TRUE(test.RunUntil(TriggersOpen, 5));
        // The callers compare with a single name, so the result must hold this flip's answer and
        // not the answers of earlier flips.
        return LessonFixture::TriggersSet(*pairAnimator);
    }
    Animator* pairAnimator = nullptr;
    MagnetPoleController* poles = nullptr;
};

// Both magnets start with isNorth false, and equal poles repel. Flipping the first gives true and
// false, which attract; flipping the second gives true and true, which repel; flipping the second
// again gives true and false once more.
TEST_F(MagnetPairTest, FlippingOneMagnetOfARepellingPairAttractsAndFlippingTheOtherRepelsAgain) {
    EXPECT_TRUE(EffectOn("RippleA").isPlaying() && EffectOn("RippleB").isPlaying());
    EXPECT_EQ(Flip("Trigger1"), std::vector<std::string>{"Attract"});
    EXPECT_FALSE(EffectOn("RippleA").isPlaying() || EffectOn("RippleB").isPlaying());
    EXPECT_TRUE(poles->magnet1->isNorth);
    EXPECT_EQ(Flip("Trigger2"), std::vector<std::string>{"Repel"});
    EXPECT_EQ(Flip("Trigger2"), std::vector<std::string>{"Attract"});
}

TEST_F(MagnetPairTest, ATapOnNeitherTriggerChangesNothingAndLeavesInputOpen) {
    page.TapOn("Table");
    test.RunFor(2);
    EXPECT_TRUE(TriggersOpen());
    EXPECT_FALSE(poles->magnet1->isNorth || poles->magnet2->isNorth);
    EXPECT_TRUE(LessonFixture::TriggersSet(*pairAnimator).empty());
}

TEST_F(MagnetPairTest, ThePageLostMidFlipLeavesNothingRunning) {
    page.TapOn("Trigger1");
    test.RunFrames(3);
    // The magnets are separate top-level objects, so destroying the pair does not remove them.
    Destroy(FindObject("Pair"));
    Destroy(FindObject("Magnet1"));
    Destroy(FindObject("Magnet2"));
    test.RunFor(3);
    EXPECT_TRUE(test.log().Lines().empty()) << test.log().Lines().front().text;
}

// ---- the magnet over nails, under its enabler ----------------------------------

TEST_F(CircuitsTest, TheDraggedMagnetPullsNearbyNailsAndFallenNailsDropAgain) {
    // Gravity is global to the physics world and the page changes it, so it is noted here to prove
    // at the end that it was restored.
    const Vector3 gravityBefore = Physics::gravity();
    // The content stands upright: the controller's local height points against
    // gravity (0, 0, 9.81) and its local depth is the world's height.
    SceneObject& table = page.Object("Table", nullptr, false);
    // Turning -90 about x takes local y to world -z and local z to world y. The world point (0.5,
    // 0.5, 0) used for the touch below is thus local (0.5, 0, 0.5).
    table.transform().SetLocalEulerAngles({-90, 0, 0});
    SceneObject& touchArea = page.Box("TouchArea", {0, 0, 0}, &table);
    touchArea.transform().SetLocalScale({4, 0.01f, 4});
    page.Object("Magnet", &table);
    Json nails = Json::array();
    for (int i = 0; i < 4; ++i) {
        SceneObject& nail = page.Object("Nail" + std::to_string(i), &table);
        nail.AddComponent<Rigidbody>();
        nail.AddComponent<SphereCollider>()->radius = 0.02f;
        nails.push_back(Ref(nail.name));
    }
    auto& magnet = dynamic_cast<ARMagnetController&>(page.Script(
        touchArea, "ARMagnetController",
        {{"magnet", Ref("Magnet")}, {"nailSet", nails}, {"scatterRange", 0.3f}, {"attractDistance", 5},
         {"magnetStrength", 1}}));
    page.Script(table, "ARMagnetLoader", {{"touchArea", Ref("TouchArea")}});
    table.SetActive(true);
    // Gravity changes during activation itself, before any frame has run.
    EXPECT_EQ(Physics::gravity(), Vector3(0, 0, 9.81f));
    test.RunFrames(1);
    EXPECT_FALSE(LessonFixture::Shows(FindObject("Magnet")) || LessonFixture::Shows(FindObject("Nail0")));

    // The magnet and nails are hidden at first and must appear within this time. The next check
    // ends the test if they have not, since the positions would mean nothing.
    test.RunFor(1.1);
    ASSERT_TRUE(LessonFixture::Shows(FindObject("Magnet")));
    for (int i = 0; i < 4; ++i) {
        const Vector3 at = FindObject("Nail" + std::to_string(i))->transform().localPosition();
        // scatterRange limits x and z separately, so the nails lie in a square of 0.3 to either
        // side and not in a circle.
        EXPECT_LE(std::abs(at.x), 0.3f);
        EXPECT_LE(std::abs(at.z), 0.3f);
    }
    EXPECT_FALSE(magnet.isAttracting);

    // A finger on the page sets the magnet down where it points and pulls the nails.
    const Vector2 point = page.camera().WorldToScreenPoint(Vector3(0.5f, 0.5f, 0));
    test.HoldTouch(point);
    EXPECT_TRUE(magnet.isAttracting);
    const Vector3 placed = FindObject("Magnet")->transform().localPosition();
    EXPECT_NEAR(placed.x, 0.5f, 0.01f);
    // While touched the magnet sits at local height 0.2, and once let go it rises to 0.5, whether
    // the finger lifts or the touch is cancelled.
    EXPECT_FLOAT_EQ(placed.y, 0.2f);
    EXPECT_NEAR(placed.z, 0.5f, 0.01f);
    test.LiftTouch(point);
    EXPECT_FALSE(magnet.isAttracting);
    EXPECT_FLOAT_EQ(FindObject("Magnet")->transform().localPosition().y, 0.5f);
    // A touch the system takes away lets go of the nails too.
    test.HoldTouch(point);
    test.CancelTouch();
    EXPECT_FALSE(magnet.isAttracting);
    EXPECT_FLOAT_EQ(FindObject("Magnet")->transform().localPosition().y, 0.5f);

    // Nothing holds the nails up here: each one falling under the table drops again from above.
    test.RunFor(2);
    // Two seconds of free fall would take a nail about 19.6 units down (half of 9.81 times 4), so
    // staying above -0.5 means it was put back.
    for (int i = 0; i < 4; ++i) EXPECT_GT(FindObject("Nail" + std::to_string(i))->transform().localPosition().y, -0.5f);

    Destroy(&table);  // the page is lost
    test.RunFrames(1);
    EXPECT_EQ(Physics::gravity(), gravityBefore);
}

// ---- the gold-foil beam ----------------------------------------------------------

class BeamTest : public CircuitsTest {
protected:
    void SetUp() override {
        CircuitsTest::SetUp();
        // The effects are already playing when the controller arrives, so the empty list the tests
        // expect at first shows that the controller stops them.
        for (const char* name : {"Source", "Pass", "Scatter"}) Effect(name).Play();
        page.Label("Label1");
        page.Label("Label2");
        beam = &dynamic_cast<ARRutherfordController&>(page.Script(
            page.Object("Foil"), "ARRutherfordController",
            {{"sourceParticles", Ref("Source")}, {"passParticles", Ref("Pass")}, {"scatterParticles", Ref("Scatter")},
             {"labels", Json::array({Ref("Label1"), Ref("Label2")})}}));
        test.RunFrames(1);
    }
    // Lists the playing effects in a fixed order whatever order they started in, so one string
    // comparison also catches an effect that should be silent.
    static std::string Playing() {
        std::string names;
        for (const char* name : {"Source", "Pass", "Scatter"})
            if (EffectOn(name).isPlaying()) names += std::string(names.empty() ? "" : " ") + name;
        return names;
    }
    ARRutherfordController* beam = nullptr;
};

TEST_F(BeamTest, ATapStartsTheSourceThenTheScatteringAndTheNextStopsAll) {
    EXPECT_EQ(Playing(), "");
    EXPECT_FALSE(LessonFixture::Shows(FindObject("Label1")));
    page.TapAnywhere();
    EXPECT_EQ(Playing(), "Source");
    EXPECT_TRUE(LessonFixture::Shows(FindObject("Label1")));
    test.RunFor(0.3);
    EXPECT_EQ(Playing(), "Source Pass Scatter");
    const Transform& label = FindObject("Label2")->transform();
    // A label faces the viewer when its forward points away from the camera. A dot product above
    // 0.999 allows under three degrees of error.
    const Vector3 away = glm::normalize(label.position() - page.camera().transform().position());
    EXPECT_GT(glm::dot(label.forward(), away), 0.999f) << "shown labels face the viewer";

    page.TapAnywhere();
    EXPECT_EQ(Playing(), "");
    // Particles already in flight must vanish too, not merely stop being emitted.
    EXPECT_EQ(EffectOn("Scatter").particleCount(), 0);
    EXPECT_FALSE(LessonFixture::Shows(FindObject("Label1")));
}

TEST_F(BeamTest, TwoQuickTapsLeaveTheBeamOff) {
    page.TapAnywhere();
    page.TapAnywhere();
    // Longer than the 0.3 seconds in which scattering is seen to start in the test above, so a
    // delayed start left over from the first tap would show.
    test.RunFor(0.5);
    EXPECT_FALSE(beam->isBeamOn);
    EXPECT_EQ(Playing(), "") << "no scattering starts after the beam is off";
}

}  // namespace
