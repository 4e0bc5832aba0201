// Changes of matter: heating, melting, evaporating, freezing, the states of
// water, the physical changes by hand, the melting candle, and the weather and
// wind pages; and what a page lost in the middle leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SoundManager.h"
#include "lessons/common/LessonLabel.h"
#include "lessons/matter/ARAmihanController.h"
#include "lessons/matter/ARChangeMatterController.h"
#include "lessons/matter/ARMatterStatesController.h"
#include "lessons/matter/ARMeltingButterController.h"
#include "lessons/matter/ARSaltController.h"
#include "lessons/matter/CandleScript.h"
#include "lessons/matter/PopsicleScript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleWriter.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "support/LessonFixture.h"
#include "support/WavFile.h"

using namespace engine;

namespace {

using nlohmann::json;

// The doubled braces matter: nlohmann turns a list of string-keyed pairs into an object, here
// {"ref": name}, while a single pair of braces would give the array ["ref", name].
json Ref(const std::string& name) { return {{"ref", name}}; }

// GoogleTest builds a new fixture for each test, so objects, clips and bundles made in one test
// don't reach the next. The tests build their scene through page, then move time and touches on
// through test.
class MatterChangesTest : public ::testing::Test {
protected:
    LessonFixture page;
    // Bound from page, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    TestWorld& test = page.test();

    /// A sound manager whose main channel plays the named clips of a loaded bundle.
    AudioSource& Sounds(const std::vector<std::string>& clips) {
        SceneObject& manager = page.Object("SoundManager");
        auto* main = manager.AddComponent<AudioSource>();
        // The channel has no clip yet and must not start by itself; a clip seen on it later was
        // put there by the script under test.
        main->playOnAwake = false;
        manager.AddComponent<SoundManager>()->mainAudSrc = main;
        // The clips travel the whole way through a real bundle file: each is written as a small
        // wave file under its own name, then loaded again, so that narration can be found by clip
        // name.
        AssetBundleWriter writer("sounds");
        for (const std::string& name : clips) writer.AddAsset({name, "AudioClip", "sounds/" + name + ".wav"}, Wav(1));
        const auto file = test.dataPath() / "sounds.bundle";
        // An EXPECT and not an ASSERT, because the fatal GoogleTest macros return without a value
        // and so can't stand in a function that returns a reference.
        EXPECT_EQ(writer.Write(file), "");
        auto request = AssetBundle::LoadFromFileAsync(file.string());
        // Loading is asynchronous, so frames must run until the request is done; a test that
        // tapped earlier could ask for a clip that has not arrived.
        EXPECT_TRUE(test.RunUntil([&] { return request.IsDone(); }, 5));
        return *main;
    }
    // A channel without a clip gives an empty name, so the tests can check for silence and for a
    // given clip with the same comparison.
    static std::string ClipOn(const AudioSource& channel) { return channel.clip ? channel.clip->name : ""; }
    /// An animator with the triggers and the boolean "isFire".
    Animator& HeatAnimator(SceneObject& object) {
        Animator& animator = page.AnimatorWith(object, {});
        // AnimatorWith is called here with an empty trigger list, so the boolean is added to the
        // controller by hand and the animator bound again afterwards, before a script sets it.
        animator.controller->parameters.push_back({"isFire", AnimatorControllerParameterType::Bool});
        animator.Rebind();
        return animator;
    }
    /// A skinned model of a two-vertex mesh (its tip at height 1) with blend shapes,
    /// each lowering the tip by 0.1.
    static SkinnedMeshRenderer& Skin(SceneObject& object, int shapes) {
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {Vector3(0, 0, 0), Vector3(0, 1, 0)};
        // Each shape holds one offset per vertex: the base stays and the tip goes down. Weights
        // run to 100, so weight 50 on one shape puts the tip at 0.95, and two shapes at 100 put it
        // at 0.8.
        for (int k = 0; k < shapes; ++k)
            mesh->blendShapes.push_back({"part" + std::to_string(k), {Vector3(0), Vector3(0, -0.1f, 0)}, {}});
        auto* skin = object.AddComponent<SkinnedMeshRenderer>();
        skin->sharedMesh = mesh;
        return *skin;
    }
    static std::string TextOf(const char* label) { return LessonLabel::Text(FindObject(label)); }
    static bool Shown(const char* name) { return LessonFixture::Shows(FindObject(name)); }
};

// ---- heating: boiling water, salt water, melting butter ------------------------------

TEST_F(MatterChangesTest, ATapLightsOrPutsOutTheFireAndLightingItNarrates) {
    // The empty clip name marks the script that lights its fire without narrating; the other two
    // must put exactly their own clip on the channel.
    const struct {
        const char* script;
        const char* clip;
    } rows[] = {{"ARBoilController", "WaterBoil_dialogue"}, {"ARSaltController", ""},
                {"ARMeltingButterController", "Solid2Liquid_dialogue"}};
    AudioSource& main = Sounds({"WaterBoil_dialogue", "Solid2Liquid_dialogue"});
    for (const auto& row : rows) {
        // The channel is shared by the rows. Without this, the clip of the boiling water would
        // still be there in the salt row, which expects none.
        main.SetClip(nullptr);
        SceneObject& object = page.Object(row.script);
        Animator& animator = HeatAnimator(object);
        Component& script = page.Script(object, row.script, {{"anim", Ref(row.script)}});
        page.TapAnywhere();
        test.RunFrames(1);
        EXPECT_TRUE(animator.GetBool("isFire")) << row.script;
        EXPECT_EQ(ClipOn(main), row.clip) << row.script;
        page.TapAnywhere();
        EXPECT_FALSE(animator.GetBool("isFire")) << row.script;
        // TapAnywhere is not aimed at an object, so a script left over from this row would answer
        // the taps of the next one too. The frame that follows lets the destruction take effect.
        Destroy(&script.sceneObject());
        test.RunFrames(1);
    }
}

// With evapDelay 1 and evapSpeed 2, the level stays 0 for one second of fire and then takes two
// seconds to rise from 0 to 1, so a larger evapSpeed means slower evaporation.
TEST_F(MatterChangesTest, WaterEvaporatesAfterItsDelayAndTheSaltShowsAsItGoes) {
    SceneObject& pan = page.Object("Pan");
    SceneObject& surface = page.Object("Surface", &pan);
    surface.transform().SetLocalPosition(Vector3(0, 0.5f, 0));
    auto& salt = dynamic_cast<ARSaltController&>(page.Script(
        pan, "ARSaltController", {{"waterSurface", Ref("Surface")}, {"evapDelay", 1}, {"evapSpeed", 2}}));
    salt.saltMaterial = std::make_shared<Material>("Standard");
    salt.saltMaterial->SetColor(Color{0.9f, 0.9f, 0.9f, 0});
    // Awake is called by hand so that the script starts again with the material in place; it has
    // to come before the first tap.
    salt.Awake();  // the material is set after creation here; content sets it before

    page.TapAnywhere();
    test.RunFor(0.9);
    EXPECT_FLOAT_EQ(salt.level, 0) << "nothing evaporates before the delay";
    // Two seconds of fire in all: one of delay, then one of evaporation, and 1 / 2 = 0.5. The
    // surface sinks by the level and the salt's alpha equals it, while its colour is left alone.
    test.RunFor(1.1);
    EXPECT_NEAR(salt.level, 0.5f, 0.03f);
    EXPECT_NEAR(surface.transform().localPosition().y, 0.5f - salt.level, 1e-5f);
    EXPECT_NEAR(salt.saltMaterial->color().a, salt.level, 1e-5f);
    EXPECT_FLOAT_EQ(salt.saltMaterial->color().r, 0.9f);

    page.TapAnywhere();  // the fire goes out: the level stays
    const float level = salt.level;
    test.RunFor(2);
    EXPECT_FLOAT_EQ(salt.level, level);
    page.TapAnywhere();  // lit again, the delay counts from the start
    test.RunFor(0.9);
    EXPECT_FLOAT_EQ(salt.level, level);
    // 3.9 seconds after relighting, 2.9 of them are past the delay. The missing half needs only
    // one, so this also checks that the level stops at 1, with the surface at 0.5 - 1 = -0.5.
    test.RunFor(3);
    EXPECT_FLOAT_EQ(salt.level, 1);
    EXPECT_NEAR(surface.transform().localPosition().y, -0.5f, 1e-5f);
}

// The three seconds of heating come before the melting and are not the meltDelay field, which here
// sets the melting itself: with 1, changeAmount goes from 0 to 1 in one second.
TEST_F(MatterChangesTest, ButterMeltsAfterThreeSecondsOfHeatAndBoilsOnceMelted) {
    SceneObject& pan = page.Object("Pan");
    SceneObject& solid = page.Object("Solid", &pan);
    SceneObject& liquid = page.Object("Liquid", &pan);
    auto* boiling = page.Object("Boiling", &pan).AddComponent<ParticleSystem>();
    auto& butter = dynamic_cast<ARMeltingButterController&>(
        page.Script(pan, "ARMeltingButterController",
                    {{"solid", Ref("Solid")}, {"liquid", Ref("Liquid")}, {"boilingEffect", Ref("Boiling")}, {"meltDelay", 1}}));
    // Creating the script is enough to hide the liquid and stop the bubbles, before a frame has
    // run or the fire is lit.
    EXPECT_EQ(liquid.transform().localScale(), Vector3(0));
    EXPECT_FALSE(boiling->settings.emissionEnabled);

    page.TapAnywhere();
    test.RunFor(2.9);
    EXPECT_EQ(solid.transform().localScale(), Vector3(1));
    // 3.5 seconds of heat, so half a second of melting. The solid shrinks to 1 - 0.5 = 0.5 and the
    // liquid grows to 0.5 + 0.3 = 0.8; the extra 0.3 means that it doesn't grow smoothly from
    // nothing.
    test.RunFor(0.6);
    EXPECT_NEAR(butter.changeAmount, 0.5f, 0.05f);
    EXPECT_NEAR(solid.transform().localScale().x, 1 - butter.changeAmount, 1e-5f);
    EXPECT_NEAR(liquid.transform().localScale().y, butter.changeAmount + 0.3f, 1e-5f);
    EXPECT_FALSE(boiling->settings.emissionEnabled);
    // 4.1 seconds of heat: the melting ended at about 4, and only a full changeAmount turns the
    // bubbles on.
    test.RunFor(0.6);
    EXPECT_FLOAT_EQ(butter.changeAmount, 1);
    EXPECT_TRUE(boiling->settings.emissionEnabled);
    page.TapAnywhere();
    EXPECT_FALSE(boiling->settings.emissionEnabled);
    EXPECT_EQ(solid.transform().localScale(), Vector3(0)) << "what has melted stays";
}

// ---- the states of water -------------------------------------------------------------

TEST_F(MatterChangesTest, IceMeltsThenTheWaterEvaporatesAndTheGasStays) {
    SceneObject& water = page.Object("Water");
    Animator& animator = page.AnimatorWith(water, {"melting", "evaporate"});
    page.Label("State", &water);
    auto* ripple = page.Object("Ripple", &water).AddComponent<ParticleSystem>();
    // Set on purpose, so that the check below proves that the script turns prewarming off.
    ripple->settings.prewarm = true;
    auto& states = dynamic_cast<ARMatterStatesController&>(page.Script(
        water, "ARMatterStatesController", {{"anim", Ref("Water")}, {"stateTxt", Ref("State")}, {"touchRipple", Ref("Ripple")}}));
    EXPECT_EQ(TextOf("State"), "Current State: Solid (Ice)");
    EXPECT_TRUE(ripple->isPlaying());
    EXPECT_FALSE(ripple->settings.prewarm);

    page.TapAnywhere();
    // While the water changes it is in no state that could be named, so the label is empty and the
    // ripple, which invites a tap, is stopped.
    EXPECT_EQ(TextOf("State"), "");
    EXPECT_FALSE(ripple->isPlaying());
    test.RunFor(1);
    // This tap must be lost and not kept for later: after the change the state is liquid, and
    // "evaporate" is missing from the triggers.
    page.TapAnywhere();  // during the change
    test.RunFor(2.1);
    EXPECT_EQ(states.state, "liquid");
    EXPECT_EQ(TextOf("State"), "Current State: Liquid (Water)");
    EXPECT_TRUE(ripple->isPlaying());
    // TriggersSet also clears what it reports, so the check after the gas sees only the triggers
    // set since this line.
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"melting"});

    page.TapAnywhere();
    test.RunFor(3.1);
    EXPECT_EQ(states.state, "gas");
    EXPECT_EQ(TextOf("State"), "Current State: Gas (Water Vapor)");
    // Gas is the last state: a further tap neither sets a trigger nor empties the label.
    page.TapAnywhere();
    test.RunFor(3.1);
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"evaporate"}) << "one way only";
    EXPECT_EQ(TextOf("State"), "Current State: Gas (Water Vapor)");
}

// ---- physical changes by hand ---------------------------------------------------------

class ChangeMatterTest : public MatterChangesTest {
protected:
    // The order of these three members counts: the animators and skins are put on the boxes in
    // things, and the controller is created last, when the objects it refers to are complete.
    std::vector<SceneObject*> things = page.Boxes({"garter", "clay", "paper", "choco"});
    std::vector<Animator*> animators = Animators();
    ARChangeMatterController& change = dynamic_cast<ARChangeMatterController&>(page.Script(
        page.Object("Changes"), "ARChangeMatterController",
        {{"garter", Ref("garter")}, {"clay", Ref("clay")}, {"paper", Ref("paper")}, {"choco", Ref("choco")},
         {"returnSpeed", 30}}));

    std::vector<Animator*> Animators() {
        std::vector<Animator*> list;
        for (SceneObject* thing : things) {
            const std::string& n = thing->name;
            // Every thing gets the full set of triggers and not only its own, so a trigger sent to
            // the wrong animator would show up in a check.
            list.push_back(&page.AnimatorWith(*thing, {"show" + n, "hide" + n, "tornpaper", "spawnpaper", "break1", "break2",
                                                       "break3", "break4", "break5", "spawnchoco"}));
            // The paper has eight shapes, as tearing moves several of them; the garter and the
            // clay are each followed through a single weight.
            Skin(*thing, n == "paper" ? 8 : 1);
        }
        return list;
    }
    // The index follows the order of things: 0 garter, 1 clay, 2 paper, 3 choco. Reading clears
    // the triggers, so a second call returns only what was set in between.
    std::vector<std::string> Triggers(int thing) { return LessonFixture::TriggersSet(*animators[static_cast<std::size_t>(thing)]); }
    float Shape(int thing, int index = 0) const {
        return things[static_cast<std::size_t>(thing)]->GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(index);
    }
    /// Chooses a thing and lets the second of rest pass.
    void Choose(const char* name) {
        page.TapOn(name);
        // Slightly more than the second of rest, since a press exactly at its end could still be
        // refused.
        test.RunFor(1.1);
    }
    /// A press on the thing, vertical moves by each step, then the finger lifted.
    void DragOn(const char* name, std::initializer_list<float> steps) {
        Vector2 at = *test.ScreenPointOf(name);
        test.HoldTouch(at);
        // The position adds up, so each step reaches the controller as a separate movement of that
        // size: {5, 5, 5} is three movements of 5 and not one of 15.
        for (float dy : steps) test.MoveTouch(at += Vector2(0, dy));
        test.LiftTouch(at);
    }
};

TEST_F(ChangeMatterTest, ChoosingAThingPutsTheLastOneAwayAndInputRestsASecond) {
    page.TapOn("garter");
    EXPECT_EQ(Triggers(0), std::vector<std::string>{"showgarter"});
    // This press is dropped, not delayed: the clay shows only after it is pressed again.
    page.TapOn("clay");  // within the second of rest
    EXPECT_TRUE(Triggers(1).empty());
    test.RunFor(1.1);
    page.TapOn("clay");
    EXPECT_EQ(Triggers(0), std::vector<std::string>{"hidegarter"});
    EXPECT_EQ(Triggers(1), std::vector<std::string>{"showclay"});
    EXPECT_EQ(change.activeObject, "clay");
}

TEST_F(ChangeMatterTest, TheGarterStretchesBelowAHundredAndSpringsBackWhenLetGo) {
    Choose("garter");
    Vector2 at = *test.ScreenPointOf("garter");
    test.HoldTouch(at);
    test.MoveTouch(at += Vector2(0, 30));
    // 30 up and 40 down give 30 + 40 = 70; with signed movement the weight would not have grown.
    test.MoveTouch(at += Vector2(0, -40));  // the absolute movement counts
    EXPECT_FLOAT_EQ(Shape(0), 70);
    // 70 + 30 = 100 is not below the limit, so the whole movement is ignored and not cut down to
    // fit.
    test.MoveTouch(at += Vector2(0, 30));  // 100 is refused
    EXPECT_FLOAT_EQ(Shape(0), 70);
    test.RunFor(0.5);
    EXPECT_FLOAT_EQ(Shape(0), 70) << "held, it stays stretched";
    test.LiftTouch(at);
    test.RunFor(1);
    EXPECT_NEAR(Shape(0), 40, 1) << "returnSpeed a second";
    // The remaining 40 would be gone after 1.3 seconds at 30 a second; the rest of the time shows
    // that the weight stops at 0.
    test.RunFor(2);
    EXPECT_FLOAT_EQ(Shape(0), 0);
}

TEST_F(ChangeMatterTest, TheClayFlattensToExactlyAHundredAndRollsRoundAgain) {
    // Flattening goes by returnSpeed and frame time, not by the length of the movement: 3000 / 60
    // = 50.
    change.returnSpeed = 3000;  // 50 a movement at 60 frames a second
    Choose("clay");
    // The weight goes 50, 100, and the third movement must not take it past 100. Reaching 100 sets
    // clayFlat, which turns later movements into rolling back.
    DragOn("clay", {5, 5, 5});
    EXPECT_FLOAT_EQ(Shape(1), 100);
    EXPECT_TRUE(change.clayFlat);
    // Two movements of 100 take off 10 each, so 100 becomes 80. clayFlat stays set until the
    // weight is back at 0, so the direction doesn't flip halfway.
    DragOn("clay", {100, 100});  // flat: shrinks by a tenth of the movement
    EXPECT_FLOAT_EQ(Shape(1), 80);
    EXPECT_TRUE(change.clayFlat);
    // Downward movement counts by its size as well: 80 - 50 = 30, and the second 50 is cut off at
    // 0, which ends the flat state.
    DragOn("clay", {-500, -500});
    EXPECT_FLOAT_EQ(Shape(1), 0);
    EXPECT_FALSE(change.clayFlat);
}

TEST_F(ChangeMatterTest, TearingThePaperBlocksInputForTwoSecondsAndReturnsAWholePaper) {
    Choose("paper");
    // Called only to clear "showpaper", so that the next reading holds just what the tearing sets.
    Triggers(2);
    DragOn("paper", {50, 50, 50, 50, 60});
    EXPECT_TRUE(change.paperTorn);
    // The first and the last of the eight shapes are checked; tearing leaves them at different
    // weights.
    EXPECT_FLOAT_EQ(Shape(2, 0), 50);
    EXPECT_FLOAT_EQ(Shape(2, 7), 43);
    EXPECT_EQ(Triggers(2), std::vector<std::string>{"tornpaper"});
    page.TapOn("garter");  // blocked
    EXPECT_TRUE(Triggers(0).empty());
    // Halfway through the block the weights are back at 0 and the new paper is called, yet input
    // stays closed for another second.
    test.RunFor(1);
    EXPECT_FLOAT_EQ(Shape(2, 0), 0);
    EXPECT_EQ(Triggers(2), std::vector<std::string>{"spawnpaper"});
    page.TapOn("garter");  // still blocked
    EXPECT_TRUE(Triggers(0).empty());
    test.RunFor(1);
    EXPECT_FALSE(change.paperTorn);
    page.TapOn("garter");
    EXPECT_EQ(Triggers(0), std::vector<std::string>{"showgarter"});
}

TEST_F(ChangeMatterTest, TheChocolateBreaksFiveTimesThenANewBarComes) {
    Choose("choco");
    // Drops "showchoco" from the choice, which would otherwise head the list of breaks.
    Triggers(3);
    std::vector<std::string> breaks;
    // Seven rounds cover a whole cycle and its restart: five breaks, the new bar on the sixth
    // press, and "break1" again on the seventh. The second tap of each round must add nothing.
    for (int press = 0; press < 7; ++press) {
        page.TapOn("choco");
        page.TapOn("choco");  // within the second of rest
        test.RunFor(1.1);
        for (const std::string& trigger : Triggers(3)) breaks.push_back(trigger);
    }
    EXPECT_EQ(breaks, (std::vector<std::string>{"break1", "break2", "break3", "break4", "break5", "spawnchoco", "break1"}));
}

// ---- freezing juice ---------------------------------------------------------------------

TEST_F(MatterChangesTest, JuiceFreezesInTheFridgeAndANewOneComesAtTheNextPress) {
    AudioSource& main = Sounds({"LiquidtoSolid"});
    SceneObject& fridge = page.Box("Fridge", {0, 0, 0});
    Animator& animator = page.AnimatorWith(fridge, {"CloseRef", "OpenRef", "NewPopsicle", "BackToIdle"}, 0.5f);
    SceneObject& group = page.Object("Popsicles");
    // A scale other than 1, so that the later check can tell a return to the group's own size from
    // a reset to 1.
    group.transform().SetLocalScale(Vector3(2.5f));
    // Created inactive, so that playOnAwake can be turned off before the object wakes; otherwise
    // the effect could already be running when the test expects the freezing to start it.
    SceneObject& chillObject = page.Object("Chill", nullptr, false);
    auto* chill = chillObject.AddComponent<ParticleSystem>();
    chill->settings.playOnAwake = false;
    chillObject.SetActive(true);
    auto& popsicle = dynamic_cast<PopsicleScript&>(page.Script(
        fridge, "PopsicleScript", {{"anim", Ref("Fridge")}, {"chillEffect", Ref("Chill")}, {"popsicleGroup", Ref("Popsicles")}}));
    popsicle.popsicleMaterial = std::make_shared<Material>("Standard");
    popsicle.popsicleMaterial->SetColor(Color{1, 0.5f, 0, 0.4f});
    // Start runs again by hand to take the new material in, including the alpha of 0.4 to which a
    // new popsicle returns.
    popsicle.Start();  // the material is set after creation here
    EXPECT_FLOAT_EQ(popsicle.popsicleMaterial->GetFloat("_Glossiness"), 1);

    test.Tap(Vector2(3, 3));  // a press that hits nothing
    EXPECT_FALSE(popsicle.isFreezing);
    page.TapOn("Fridge");
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"CloseRef"});
    EXPECT_EQ(ClipOn(main), "LiquidtoSolid");
    test.RunFor(0.6);
    EXPECT_TRUE(chill->isPlaying());
    // From 0.4 to 1 at 0.01 a frame is 60 frames, one second at 60 frames a second. The chill has
    // to stop emitting once the juice is solid.
    test.RunFor(1.1);  // the alpha rises by 0.01 a frame from 0.4
    EXPECT_FLOAT_EQ(popsicle.popsicleMaterial->color().a, 1);
    EXPECT_FALSE(chill->isEmitting());
    // The door opens only some time after the juice is solid, so the test waits before it reads
    // the trigger.
    test.RunFor(1);
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"OpenRef"});
    page.TapOn("Fridge");  // the next press: a new popsicle
    test.RunFor(0.6);
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"NewPopsicle"});
    // isFreezing stays set while the new popsicle arrives. The checks below describe the end of
    // that round, so they must wait for it to clear.
    ASSERT_TRUE(test.RunUntil([&] { return !popsicle.isFreezing; }, 5));
    EXPECT_FLOAT_EQ(group.transform().localScale().z, 2.5f);
    EXPECT_FLOAT_EQ(popsicle.popsicleMaterial->color().a, 0.4f) << "liquid again";
    EXPECT_TRUE(animator.enabled);
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"BackToIdle"});
}

// ---- the melting candle ------------------------------------------------------------------

TEST_F(MatterChangesTest, TheCandleMeltsPartAfterPartAndGoesOnFromWhereItStopped) {
    SceneObject& candle = page.Object("Candle");
    SkinnedMeshRenderer& skin = Skin(candle, 2);
    candle.AddComponent<CapsuleCollider>();
    page.Object("Flame").AddComponent<ParticleSystem>();
    page.Object("Smoke").AddComponent<ParticleSystem>();
    auto& script = dynamic_cast<CandleScript&>(page.Script(candle, "CandleScript", {{"flame", Ref("Flame")}, {"smoke", Ref("Smoke")}}));
    // The copies that hang on the candle are there after the first frame. The test must look at
    // these and not at the original flame, which stays a separate object.
    test.RunFrames(1);
    // Fatal on purpose: the next line indexes the children and would read past the end if the
    // copies were missing. The flame's copy is the first child.
    ASSERT_EQ(candle.transform().children().size(), 2u) << "copies of the flame and the smoke";
    SceneObject& flame = candle.transform().children()[0]->sceneObject();

    script.SetIsMelting(true);
    test.RunFrames(100);  // 0.5 a frame
    EXPECT_NEAR(skin.GetBlendShapeWeight(0), 50, 0.5f);
    EXPECT_TRUE(flame.GetComponent<ParticleSystem>()->isPlaying());
    // At weight 50 the tip is at 1 - 0.1 * 0.5 = 0.95; the flame has to follow the deformed mesh
    // and not the height of the model at rest.
    EXPECT_NEAR(flame.transform().position().y, 1 - 0.1f * skin.GetBlendShapeWeight(0) / 100, 0.01f) << "at the tip";
    script.SetIsMelting(false);
    EXPECT_FALSE(flame.GetComponent<ParticleSystem>()->isEmitting());
    const float stopped = skin.GetBlendShapeWeight(0);
    test.RunFrames(20);
    EXPECT_FLOAT_EQ(skin.GetBlendShapeWeight(0), stopped);

    script.SetIsMelting(true);
    // 50 is left of the first part and 100 of the second, at 0.5 a frame 300 frames; the other 100
    // show that the weights hold at 100.
    test.RunFrames(400);
    EXPECT_FLOAT_EQ(skin.GetBlendShapeWeight(0), 100);
    EXPECT_FLOAT_EQ(skin.GetBlendShapeWeight(1), 100);
    EXPECT_TRUE(script.IsFinished());
    EXPECT_FALSE(flame.GetComponent<ParticleSystem>()->isEmitting());
    EXPECT_EQ(candle.GetComponent<CapsuleCollider>(), nullptr) << "the collider goes once it has melted";
    // Asking a finished candle to melt again must not relight the flame.
    script.SetIsMelting(true);  // once per visit
    test.RunFrames(2);
    EXPECT_FALSE(flame.GetComponent<ParticleSystem>()->isEmitting());
}

// ---- weather and winds ---------------------------------------------------------------------

TEST_F(MatterChangesTest, EachTapShowsTheNextWeatherDisturbanceAndWrapsRound) {
    json list = json::array();
    for (const char* name : {"Typhoon", "Thunderstorm", "Monsoon"}) {
        SceneObject& disturbance = page.Object(name);
        auto* sound = disturbance.AddComponent<AudioSource>();
        sound->playOnAwake = false;
        // 8000 samples at 8000 a second, one channel: a clip of one second, long enough to be
        // still playing at the checks that follow within a frame or so.
        sound->SetClip(AudioClip::Create(name, std::vector<float>(8000, 0.1f), 1, 8000));
        // The rain is a child of the disturbance and starts silent like the sound, so what plays
        // later was started by the script.
        page.Object(std::string(name) + " rain", &disturbance).AddComponent<ParticleSystem>()->settings.playOnAwake = false;
        list.push_back(Ref(name));
    }
    page.Label("Name");
    page.Label("Desc");
    page.Script(page.Object("Weather"), "WeatherDisturbancesScript",
                {{"disturbances", list}, {"disturbancesDescription", {"Strong winds.", "Lightning.", "Seasonal rain."}},
                 {"nameTM", Ref("Name")}, {"descTM", Ref("Desc")}});
    const auto sounding = [](const char* name) { return FindObject(name)->GetComponent<AudioSource>()->isPlaying(); };
    const auto raining = [](const std::string& name) {
        return FindObject(name + " rain")->GetComponent<ParticleSystem>()->isEmitting();
    };
    test.RunFrames(1);
    EXPECT_EQ(TextOf("Name"), "Typhoon");
    // The description is shown with a tab in front, which is not part of the text given to the
    // script.
    EXPECT_EQ(TextOf("Desc"), "\tStrong winds.");
    EXPECT_TRUE(sounding("Typhoon") && raining("Typhoon"));

    page.TapAnywhere();
    EXPECT_EQ(TextOf("Name"), "Thunderstorm");
    EXPECT_FALSE(sounding("Typhoon") || raining("Typhoon"));
    EXPECT_TRUE(sounding("Thunderstorm") && raining("Thunderstorm"));
    // Two taps in a row: the first goes on to the Monsoon, the last entry, and the second wraps to
    // index 0.
    page.TapAnywhere();
    page.TapAnywhere();
    EXPECT_EQ(TextOf("Name"), "Typhoon");
    EXPECT_EQ(TextOf("Desc"), "\tStrong winds.");
}

TEST_F(MatterChangesTest, TheAmihanNarratesAfterTwoSecondsAndTheButtonsChooseTheWind) {
    AudioSource& main = Sounds({"amihan_vo", "habagat_vo"});
    // The two winds start the wrong way round, one hidden and one shown, so the script has to
    // switch both to pass the first checks.
    page.Object("Amihan", nullptr, false);
    page.Object("Habagat");
    auto& winds = dynamic_cast<ARAmihanController&>(
        page.Script(page.Object("Winds"), "ARAmihanController",
                    {{"amihan", Ref("Amihan")}, {"habagat", Ref("Habagat")}, {"amihanClip", "amihan_vo"}, {"habagatClip", "habagat_vo"}}));
    EXPECT_TRUE(Shown("Amihan"));
    EXPECT_FALSE(Shown("Habagat"));
    // 1.9 and then 2.1 seconds lie on either side of the two-second wait. A wind chosen by key has
    // no such wait: its clip is on the channel a frame later.
    test.RunFor(1.9);
    EXPECT_EQ(ClipOn(main), "");
    test.RunFor(0.2);
    EXPECT_EQ(ClipOn(main), "amihan_vo");

    winds.SelectWind("habagat");
    test.RunFrames(1);
    EXPECT_TRUE(Shown("Habagat"));
    EXPECT_FALSE(Shown("Amihan"));
    EXPECT_EQ(ClipOn(main), "habagat_vo");
    // A key that matches no wind changes neither the picture nor the narration.
    winds.SelectWind("typhoon");  // an unknown key
    test.RunFrames(1);
    EXPECT_TRUE(Shown("Habagat"));
    EXPECT_EQ(ClipOn(main), "habagat_vo");
}

// ---- a page lost in the middle --------------------------------------------------------------

TEST_F(MatterChangesTest, LosingThePageInTheMiddleOfAChangeLeavesNothingBehind) {
    SceneObject& root = page.Object("Page");
    SceneObject& water = page.Object("Water", &root);
    page.AnimatorWith(water, {"melting", "evaporate"});
    page.Label("State", &root);
    page.Script(water, "ARMatterStatesController", {{"anim", Ref("Water")}, {"stateTxt", Ref("State")}});
    SceneObject& candle = page.Object("Candle", &root);
    // Three parts need 300 / 0.5 = 600 frames, so the candle is still far from finished when the
    // page goes after about a second.
    Skin(candle, 3);
    page.Object("Flame").AddComponent<ParticleSystem>();
    auto& melting = dynamic_cast<CandleScript&>(page.Script(candle, "CandleScript", {{"flame", Ref("Flame")}}));
    SceneObject& fridge = page.Box("Fridge", {0, 0, 0}, &root);
    page.AnimatorWith(fridge, {"CloseRef", "OpenRef", "NewPopsicle", "BackToIdle"});
    auto& popsicle = dynamic_cast<PopsicleScript&>(page.Script(fridge, "PopsicleScript", {{"anim", Ref("Fridge")}}));
    test.RunFrames(1);
    melting.SetIsMelting(true);
    page.TapOn("Fridge");  // a tap anywhere for the water, a tap on the fridge for the juice
    test.RunFor(1);
    // Makes sure the page is really lost in the middle; if the freezing had not begun, the rest
    // would pass without testing anything.
    ASSERT_TRUE(popsicle.isFreezing);

    Destroy(&root);  // the page is lost while the water melts, the candle burns and the juice freezes
    // Long enough for the three-second change of the water to have ended, so a delayed step that
    // still ran on a destroyed object would have had its chance to log an error.
    test.RunFor(4);
    EXPECT_EQ(FindObject("State"), nullptr);
    EXPECT_EQ(FindObject("Candle"), nullptr);
    EXPECT_EQ(FindObject("Fridge"), nullptr);
    EXPECT_EQ(test.log().Count(LogLevel::Error), 0);

    // The next visit starts from the first state.
    SceneObject& again = page.Object("Water");
    page.Label("State");
    page.Script(again, "ARMatterStatesController", {{"stateTxt", Ref("State")}});
    EXPECT_EQ(TextOf("State"), "Current State: Solid (Ice)");
}

}  // namespace
