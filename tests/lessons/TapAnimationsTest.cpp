/*
 * Drives tap-controlled lesson scripts inside a test world. Each test builds named objects,
 * attaches a script by its type name with fields given as JSON, sends taps, lets simulated time
 * pass and then reads what changed. Scripts that play animations are judged by the ordered list of
 * triggers set on their animator, the others by their own fields, by light and material values or
 * by which objects are active. A "ref" in the JSON names an object, and the tests create that
 * object before the script that points to it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lessons/tapanimations/ARFreezeMeltController.h"
#include "lessons/tapanimations/ARGlowFishController.h"
#include "lessons/tapanimations/ARJouleApparatusController.h"
#include "platform/engine/Messages.h"
#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

class TapAnimationsTest : public ::testing::Test {
protected:
    // Must stay above the reference below: members are built in declaration order, and that
    // reference is bound to the world this fixture hands out.
    LessonFixture page;
    TestWorld& test = page.test();
};

// Each row: the script, its animator field, its trigger, and how many of three taps
// (the second 0.5 s after the first, the third 11 s after that) set it.
struct TriggerRow {
    const char* script;
    const char* field;
    const char* trigger;
    // 3 means neither gap blocks a tap, 1 means that later taps are still ignored 11.5 s after the
    // first, and 2 means that input closes for a while and opens again.
    int ofThreeTaps;
};

class TapTriggerTable : public TapAnimationsTest, public ::testing::WithParamInterface<TriggerRow> {};

TEST_P(TapTriggerTable, TapsSetTheTriggerAsTheInputRuleAllows) {
    const TriggerRow row = GetParam();
    SceneObject& object = page.Object("Page");
    Animator& animator = page.AnimatorWith(object, {row.trigger});
    page.Script(object, row.script, {{row.field, {{"ref", "Page"}}}});
    page.TapAnywhere();
    test.RunFor(0.5);
    page.TapAnywhere();
    test.RunFor(11);
    page.TapAnywhere();
    // The expected list is ofThreeTaps copies of the trigger, so the row with 2 expects playSim
    // twice. A wrong name fails just as a wrong count does.
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>(row.ofThreeTaps, row.trigger));
}

// The script name becomes the test name. GoogleTest wants such names unique and made of letters,
// digits and underscores, so a script can have one row here.
INSTANTIATE_TEST_SUITE_P(Rows, TapTriggerTable,
                         ::testing::Values(TriggerRow{"ARBirdController", "birdAni", "flap", 3},
                                           TriggerRow{"ARChickController", "anim", "eat", 3},
                                           TriggerRow{"ARFrogJumpController", "anim", "jump", 3},
                                           TriggerRow{"ARVineController", "anim", "grow", 1},
                                           TriggerRow{"ARDryController", "anim", "drying", 1},
                                           TriggerRow{"ARCondenseController", "anim", "playSim", 1},
                                           TriggerRow{"AREvaporateController", "anim", "playSim", 2},
                                           TriggerRow{"ARSymmetryController", "anim", "duplicate", 3}),
                         [](const auto& info) { return std::string(info.param.script); });

TEST_F(TapAnimationsTest, AOneShotPageAcceptsOneTapAgainOnTheNextVisit) {
    // Both visits use the same object name and script. A "already tapped" mark kept outside the
    // script instance would make the second visit count 0 instead of 1.
    for (int visit = 0; visit < 2; ++visit) {
        SceneObject& object = page.Object("Vine");
        Animator& animator = page.AnimatorWith(object, {"grow"});
        page.Script(object, "ARVineController", {{"anim", {{"ref", "Vine"}}}});
        page.TapAnywhere();
        page.TapAnywhere();
        EXPECT_EQ(LessonFixture::TriggersSet(animator).size(), 1u) << "visit " << visit;
        Destroy(&object);  // the page is lost
        // A frame runs so that the old page is gone before another object named Vine is made, as
        // the script's reference is looked up by name.
        test.RunFrames(1);
    }
}

TEST_F(TapAnimationsTest, LosingThePageDuringACoolDownLeavesNothingBehind) {
    SceneObject& first = page.Object("Water");
    page.AnimatorWith(first, {"playSim"});
    page.Script(first, "AREvaporateController", {{"anim", {{"ref", "Water"}}}});
    page.TapAnywhere();
    test.RunFor(2);
    Destroy(&first);  // lost 2 s into its 10 s
    test.RunFrames(1);
    SceneObject& again = page.Object("Water");
    Animator& animator = page.AnimatorWith(again, {"playSim"});
    // A fresh instance starts with its input open. If the cool-down were shared, or its timer
    // outlived the first page, the tap below would be swallowed for up to 8 more seconds.
    page.Script(again, "AREvaporateController", {{"anim", {{"ref", "Water"}}}});
    page.TapAnywhere();
    EXPECT_EQ(LessonFixture::TriggersSet(animator).size(), 1u) << "the next visit takes a tap at once";
}

TEST_F(TapAnimationsTest, FreezingClosesInputFor13SecondsAndMeltingNever) {
    SceneObject& object = page.Object("Water");
    Animator& animator = page.AnimatorWith(object, {"playSim"});
    // The cast to a reference throws if the created script has another type, so the reads of
    // isFrozen below cannot go through a wrong pointer.
    auto& script = dynamic_cast<ARFreezeMeltController&>(page.Script(object, "ARFreezeMeltController", {{"anim", {{"ref", "Water"}}}}));
    page.TapAnywhere();
    EXPECT_TRUE(script.isFrozen);
    test.RunFor(12);
    page.TapAnywhere();
    EXPECT_TRUE(script.isFrozen) << "still closed at 12 s";
    // 12 s plus 1.5 s puts the next tap at 13.5 s, just past the closed period. The ignored tap at
    // 12 s did not start that period again.
    test.RunFor(1.5);
    page.TapAnywhere();
    EXPECT_FALSE(script.isFrozen) << "melting once 13 s have passed";
    page.TapAnywhere();
    EXPECT_TRUE(script.isFrozen) << "a melting tap leaves input open";
    // Four taps were sent and the one at 12 s was ignored, so three triggers remain: freeze, melt,
    // freeze.
    EXPECT_EQ(LessonFixture::TriggersSet(animator).size(), 3u);
}

TEST_F(TapAnimationsTest, TogglesStartFromTheirRowsFirstState) {
    SceneObject& object = page.Object("Page");
    Animator& animator = page.AnimatorWith(object, {"rainy", "sunny", "float", "walk"});
    // The objects behind the references exist before the scripts are attached. All four scripts
    // then sit on one object and react to the same taps.
    for (const char* n : {"bulbOn", "bulbOff", "lightObj", "flaghit1", "flaghit2"}) page.Object(n);
    page.Script(object, "ARWeatherController", {{"anim", {{"ref", "Page"}}}});
    page.Script(object, "ARAstronautController", {{"anim", {{"ref", "Page"}}}});
    page.Script(object, "ARLampController", {{"bulbOn", {{"ref", "bulbOn"}}}, {"bulbOff", {{"ref", "bulbOff"}}}, {"lightObj", {{"ref", "lightObj"}}}});
    page.Script(object, "flag_switch", {{"flaghit1", {{"ref", "flaghit1"}}}, {"flaghit2", {{"ref", "flaghit2"}}}});
    test.RunFrames(1);
    // Looks an object up by name and reports its effective state, parents included. An unknown
    // name also gives false, so only a true result proves that the object exists.
    const auto shown = [](const char* n) {
        for (const auto& o : World::Current().objects())
            if (o->name == n) return o->activeInHierarchy();
        return false;
    };
    EXPECT_TRUE(shown("flaghit1") && !shown("flaghit2")) << "peace first";
    page.TapAnywhere();
    EXPECT_TRUE(shown("bulbOn") && shown("lightObj") && !shown("bulbOff"));
    EXPECT_TRUE(!shown("flaghit1") && shown("flaghit2"));
    page.TapAnywhere();
    EXPECT_TRUE(!shown("bulbOn") && !shown("lightObj") && shown("bulbOff"));
    // The weather and astronaut scripts share this animator. Each tap adds one trigger from either
    // script, in the order they were attached: rainy and float for the first tap, sunny and walk
    // for the second.
    EXPECT_EQ(LessonFixture::TriggersSet(animator), (std::vector<std::string>{"rainy", "float", "sunny", "walk"}));
}

TEST_F(TapAnimationsTest, GlowingFishFadeTheirLightsAndTintOverTheTransition) {
    page.Object("lamp").AddComponent<Light>();
    page.Object("TouchRipple");
    auto glow = std::make_shared<Material>("Standard");
    // The extra braces around the lamp reference make a JSON array with one entry, since lights is
    // a list. The transition time of 2 s sets the timings checked below.
    auto& fish = dynamic_cast<ARGlowFishController&>(page.Script(page.Object("School"), "ARGlowFishController",
        {{"lights", {{{"ref", "lamp"}}}}, {"TouchRipple", {{"ref", "TouchRipple"}}}, {"fTransitionTime", 2}}));
    // The material is made in code and has no object name to refer to, so it is put into the field
    // directly, before the first tap starts a fade.
    fish.glowMaterials = {glow};
    Light* light = FindObject("lamp")->GetComponent<Light>();
    EXPECT_FLOAT_EQ(light->intensity, 0.0f) << "dark at first";
    page.TapAnywhere();
    EXPECT_FALSE(FindObject("TouchRipple"));
    test.RunFor(1);
    // Halfway through the 2 s fade the light is at half of its full 0.5. The tolerance allows for
    // a few frames of drift.
    EXPECT_NEAR(light->intensity, 0.25f, 0.03f);
    // The tint's alpha follows the light's intensity itself, so the two are compared with each
    // other, far more tightly than either is with the clock.
    EXPECT_NEAR(glow->GetColor("_TintColor").a, light->intensity, 1e-6f);
    // 2.5 s after the tap the fade is over, and the exact comparison shows that it stops at 0.5
    // instead of running past it.
    test.RunFor(1.5);
    EXPECT_FLOAT_EQ(light->intensity, 0.5f);
    page.TapAnywhere();
    test.RunFor(2.5);
    EXPECT_FLOAT_EQ(light->intensity, 0.0f) << "and back to dark";
}

TEST_F(TapAnimationsTest, CatMoodsAreTheSixButtonsOnly) {
    SceneObject& object = page.Object("Cat");
    Animator& animator = page.AnimatorWith(object, {"1-friendly", "2-pleased", "3-nonthreat", "4-angry", "5-submissive", "6-alert"});
    Component& cat = page.Script(object, "ARCatMoodController", {{"anim", {{"ref", "Cat"}}}});
    // Covers both ends of the range 1 to 6 and the numbers just outside. 0, 7 and -1 must set no
    // trigger, which leaves 1, 4 and 6 in the list.
    for (int n : {0, 1, 4, 6, 7, -1}) InvokeOperation(cat, "MoodChange", Argument(n));
    EXPECT_EQ(LessonFixture::TriggersSet(animator), (std::vector<std::string>{"1-friendly", "4-angry", "6-alert"}));
}

TEST_F(TapAnimationsTest, TheThermometerRisesWhileOnAndFallsAtATenthASecondWhileOff) {
    SceneObject& object = page.Object("Apparatus");
    page.AnimatorWith(object, {"play", "stop"});
    page.Object("column");
    auto& joule = dynamic_cast<ARJouleApparatusController&>(page.Script(
        object, "ARJouleApparatusController", {{"anim", {{"ref", "Apparatus"}}}, {"thermometer", {{"ref", "column"}}}, {"fSpeed", 0.5}}));
    page.TapAnywhere();
    // Long enough at this speed to reach the top, so the next check sees the upper limit and not a
    // value on its way up.
    test.RunFor(4);
    EXPECT_FLOAT_EQ(joule.temperature, 1.0f) << "at most 1";
    page.TapAnywhere();
    test.RunFor(2);
    // Two seconds off at 0.1 a second take 0.2 from the full 1.0.
    EXPECT_NEAR(joule.temperature, 0.8f, 0.03f);
    // The column shows the temperature as its vertical scale, a hundredth of the value: about
    // 0.008 at 0.8.
    EXPECT_NEAR(joule.thermometer->transform().localScale().y, joule.temperature * 0.01f, 1e-6f);
}

TEST_F(TapAnimationsTest, TouchRayScriptsActOnTheirOwnNames) {
    // The card and the character start inactive, so a tap that acts on one of them shows up as
    // activeSelf turning true.
    SceneObject& card = page.Object("card", nullptr, false);
    SceneObject& character = page.Object("Kiko", nullptr, false);
    page.Boxes({"Dog", "Kiko-box", "nose"});
    page.Script(*FindObject("Dog"), "AnimalTap", {{"canvasObj", {{"ref", "card"}}}});
    // The boy carries the scripts, but the taps land on other objects. These scripts therefore
    // have to go by the name of what was hit, not by their own object.
    SceneObject& boy = page.Object("Boy");
    Animator& senses = page.AnimatorWith(boy, {"nose"}, 1, "idle");
    page.Script(boy, "Sensestap", {{"anim", {{"ref", "Boy"}}}});
    page.Script(boy, "BookTap", {{"Character", {{"ref", "Kiko"}}}});

    page.TapOn("Dog");
    EXPECT_TRUE(card.activeSelf()) << "the dog's card";
    page.TapOn("Dog");
    EXPECT_FALSE(card.activeSelf());
    // Kiko-box contains the character's name without being equal to it, so a loose match would
    // wrongly show Kiko.
    page.TapOn("Kiko-box");
    EXPECT_FALSE(character.activeSelf()) << "a name that is not the character's";
    page.TapOn("nose");
    page.TapOn("nose");
    EXPECT_EQ(LessonFixture::TriggersSet(senses), std::vector<std::string>{"nose"}) << "only while idle";
}

}  // namespace
