/*
 * Runs the human and animal body lessons in small built scenes and checks which animator triggers
 * they set, what they show and when. The simple tap scripts share one table of actions and
 * expected triggers, while the timed pages get tests that step the virtual clock to just before
 * and just after an expected change. Reading the triggers uses them up, so each read covers what
 * happened since the previous one. Narrated pages are tested against a sound manager's main
 * channel and, for some, without one, where they must not wait for ever.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/SoundManager.h"
#include "lessons/body/AnimalBodyPartsScript.h"
#include "lessons/common/LessonLabel.h"
#include "lessons/body/NeuronMessageTransimissionScript.h"
#include "lessons/body/ScriptureAutoPlayScript.h"
#include "lessons/body/SitJumpJogScript.h"
#include "lessons/body/SkinScript.h"
#include "lessons/body/SweatGlandController.h"
#include "lessons/body/VoiceOverAnimationScript.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/render/Material.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

class BodyTest : public ::testing::Test {
protected:
    // Must stay declared before test, which refers to the world inside it.
    LessonFixture page;
    TestWorld& test = page.test();

    /// A sound manager whose main channel is quiet until something plays on it.
    AudioSource& MainChannel() {
        SceneObject& manager = page.Object("SoundManager");
        auto* main = manager.AddComponent<AudioSource>();
        // A source that played by itself would look like narration to the scripts that wait for
        // the main channel.
        main->playOnAwake = false;
        manager.AddComponent<SoundManager>()->mainAudSrc = main;
        return *main;
    }
    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds = 3) {
        // One channel at 8000 samples a second, so the default three seconds make 24000 samples.
        return AudioClip::Create(name, std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.1f), 1, 8000);
    }
};

// ---- one trigger per accepted step ----------------------------------------------

// Each row: the script, what the learner does, and the triggers set (the animator
// knows every trigger of the table).
struct StepRow {
    const char* script;
    std::function<void(LessonFixture&, Component&)> act;
    std::vector<std::string> expected;
    const char* name;
};

// Joins the scene helpers of BodyTest with one table row per test.
class StepTable : public BodyTest, public ::testing::WithParamInterface<StepRow> {};

TEST_P(StepTable, EachAcceptedStepSetsItsTrigger) {
    const StepRow& row = GetParam();
    SceneObject& object = page.Box("Body", {0, 0, 0});
    // The animator gets the triggers of all rows, so a script that sets a wrong one is caught in
    // the list.
    Animator& animator = page.AnimatorWith(
        object, {"StartActionPotential", "StartSweating", "Contract", "Separate", "Unite", "Jump", "Jog"});
    Component& script = page.Script(object, row.script, {{"anim", {{"ref", "Body"}}}});
    // One frame lets the script start before the learner acts.
    test.RunFrames(1);
    row.act(page, script);
    // The whole list is compared, so order, repeats and unexpected extras all count.
    EXPECT_EQ(LessonFixture::TriggersSet(animator), row.expected);
}

void TapTwice(LessonFixture& page, Component&) {
    page.TapAnywhere();
    page.TapAnywhere();
}

// The rows differ in what may repeat: the synapse and the sweat gland accept one tap until at rest
// again, the leg accepts each hit, the skin alternates between two triggers, and the character
// refuses a second activity while one runs.
INSTANTIATE_TEST_SUITE_P(
    Rows, StepTable,
    ::testing::Values(
        // Taps after the first find the animation no longer resting.
        StepRow{"SynapticTransmissionScript", TapTwice, {"StartActionPotential"}, "Synapse"},
        StepRow{"SweatGlandController", TapTwice, {"StartSweating"}, "SweatGland"},
        // A tap that hits no collider does nothing; one on the leg contracts it, every time.
        StepRow{"LegMuscleScript",
                [](LessonFixture& page, Component&) {
                    page.test().Tap(Vector2(2, 2));
                    page.TapOn("Body");
                    page.TapOn("Body");
                },
                {"Contract", "Contract"}, "LegMuscle"},
        StepRow{"SkinScript",
                [](LessonFixture&, Component& skin) {
                    for (int press = 0; press < 3; ++press) dynamic_cast<SkinScript&>(skin).SkinAnimate();
                },
                {"Separate", "Unite", "Separate"}, "Skin"},
        // Only an activity chosen at rest starts.
        StepRow{"SitJumpJogScript",
                [](LessonFixture& page, Component& character) {
                    dynamic_cast<SitJumpJogScript&>(character).StartCharacterAnimation("Jump");
                    // The frame lets the animator leave its resting state; Jog is then refused
                    // because Jump is under way.
                    page.test().RunFrames(1);
                    dynamic_cast<SitJumpJogScript&>(character).StartCharacterAnimation("Jog");
                },
                {"Jump"}, "SitJumpJog"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, ARepeatingSweatGlandNeedsNoTapAndShowsItsFillAmounts) {
    SceneObject& object = page.Object("Gland");
    Animator& animator = page.AnimatorWith(object, {"StartSweating"});
    auto& gland = dynamic_cast<SweatGlandController&>(
        page.Script(object, "SweatGlandController", {{"anim", {{"ref", "Gland"}}}, {"repeatAnim", true}}));
    gland.coilMaterial = std::make_shared<Material>("Standard");
    gland.tubeMaterial = std::make_shared<Material>("Standard");
    gland.sw_coilValue = 0.25f;
    gland.sw_tubeValue = 0.75f;
    // No tap is made: with repeatAnim on, the script has to set the trigger itself.
    test.RunFrames(2);
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"StartSweating"});
    // The script copies its two values into the materials' _FillAmount; they differ, so a mix-up
    // of coil and tube would show.
    EXPECT_FLOAT_EQ(gland.coilMaterial->GetFloat("_FillAmount"), 0.25f);
    EXPECT_FLOAT_EQ(gland.tubeMaterial->GetFloat("_FillAmount"), 0.75f);
}

// ---- sequences on the virtual clock ------------------------------------------------

TEST_F(BodyTest, StomataTakeInCarbonDioxideAndGiveOutOxygen) {
    SceneObject& leaf = page.Box("Leaf", {0, 0, 0});
    Animator& animator = page.AnimatorWith(leaf, {"StartStomata", "CloseStomata"});
    SceneObject& co2 = page.Object("CO2");
    SceneObject& o2 = page.Object("O2");
    page.Script(leaf, "StomataController",
                {{"anim", {{"ref", "Leaf"}}}, {"carbonDioxideParticles", {{"ref", "CO2"}}}, {"oxygenParticles", {{"ref", "O2"}}}});
    // The first frame hides both particle objects, which were built active.
    test.RunFrames(1);
    EXPECT_FALSE(co2.activeInHierarchy());
    EXPECT_FALSE(o2.activeInHierarchy());

    page.TapOn("Leaf");
    test.RunFor(1.2);
    EXPECT_TRUE(co2.activeInHierarchy()) << "the opening has played";
    test.RunFor(5);
    EXPECT_TRUE(co2.activeInHierarchy()) << "waits for the next press";
    page.TapOn("Leaf");  // a press on the leaf again neither restarts nor skips a step
    // The second press swaps the gases at once, with no time allowed between the tap and this
    // check.
    EXPECT_FALSE(co2.activeInHierarchy());
    EXPECT_TRUE(o2.activeInHierarchy());
    // The closing trigger is due between 2.8 and 3.2 seconds after the swap, so the reads on
    // either side find the old trigger first and then the new one.
    test.RunFor(2.8);
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"StartStomata"});
    test.RunFor(0.4);
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"CloseStomata"});
    // Now about 3.7 seconds after the swap. The oxygen must vanish between here and 4.1, once the
    // closing animation has passed 0.9.
    test.RunFor(0.5);
    EXPECT_TRUE(o2.activeInHierarchy()) << "the closing is not yet at 0.9";
    test.RunFor(0.4);
    EXPECT_FALSE(o2.activeInHierarchy());
}

TEST_F(BodyTest, VilliGrowAsTheIntestineShrinksThenUnfold) {
    // Sets a rate other than the page's 30, so that the restored value at the end can be told from
    // one that was left behind.
    Application::SetTargetFrameRate(60);
    SceneObject& root = page.Object("Page");
    SceneObject& villi = page.Object("Villi", &root);
    Animator& animator = page.AnimatorWith(villi, {"Unfold"});
    page.Object("Intestines", &root);
    SceneObject& canvas = page.Object("FirstCanvas", &root);
    page.Script(root, "VilliController",
                {{"villiAnim", {{"ref", "Villi"}}},
                 {"villi", {{"ref", "Villi"}}},
                 {"intestines", {{"ref", "Intestines"}}},
                 {"firstCanvas", {{"ref", "FirstCanvas"}}}});
    test.RunFrames(1);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // The animator stays off until the villi have grown, and unfolding is triggered only then.
    EXPECT_FALSE(animator.enabled);
    EXPECT_FLOAT_EQ(villi.transform().localScale().x, 0);

    // A paused page (no frame time) keeps yielding instead of spinning in one frame.
    Time::SetTimeScale(0);
    page.TapAnywhere();
    test.RunFrames(3);
    EXPECT_FLOAT_EQ(villi.transform().localScale().x, 0);
    // The time scale is shared by the whole engine, so it has to return to 1 for the growth to go
    // on.
    Time::SetTimeScale(1);
    test.RunFor(0.15);
    const float halfway = villi.transform().localScale().x;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    // The two sizes mirror each other and add up to about 1: villi at 0.4 go with intestines at
    // 0.6.
    EXPECT_NEAR(FindObject("Intestines")->transform().localScale().x, 1 - halfway, 0.05f);
    test.RunFor(1);
    EXPECT_EQ(villi.transform().localScale(), Vector3(1));
    EXPECT_FALSE(canvas.activeInHierarchy());
    EXPECT_TRUE(animator.enabled);
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"Unfold"});

    Destroy(&root);  // the page is lost
    test.RunFrames(1);
    // Losing the page has to hand back the frame rate that it changed on starting.
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

TEST_F(BodyTest, TheHeartBeatsAndTheBloodPulses) {
    SceneObject& heart = page.Object("Heart");
    page.Script(heart, "HeartPump", {});
    SceneObject& vessels = page.Object("Vessels");
    auto* blood = vessels.AddComponent<ParticleSystem>();
    page.Script(vessels, "BloodCirculate", {{"blood", {{"ref", "Vessels"}}}});
    // The starting values lie outside the expected range, so the first frame's scale replaces
    // both.
    float smallest = 2, largest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        test.RunFrames(1);
        const Vector3 scale = heart.transform().localScale();
        // The beat changes x and y alike and leaves the depth alone.
        EXPECT_FLOAT_EQ(scale.x, scale.y);
        EXPECT_FLOAT_EQ(scale.z, 1);
        smallest = std::min(smallest, scale.x);
        largest = std::max(largest, scale.x);
        EXPECT_GE(blood->settings.simulationSpeed, 0);
        EXPECT_LE(blood->settings.simulationSpeed, 2);
    }
    EXPECT_LT(smallest, 1) << "it shrinks";
    EXPECT_GT(largest, 1) << "and swells";
}

TEST_F(BodyTest, NeuronMessagesGoOnlyOnceTheLastHaveFinished) {
    SceneObject& holder = page.Object("Messages");
    std::vector<ParticleSystem*> messages;
    for (const char* name : {"m1", "m2"}) {
        auto* message = page.Object(name, &holder).AddComponent<ParticleSystem>();
        message->settings.playOnAwake = false;
        // Without looping, a message ends on its own: 1 second of emission plus 0.5 of particle
        // life, well inside the 3 seconds waited below.
        message->settings.loop = false;
        message->settings.duration = 1;
        message->settings.startLifetime = 0.5f;
        messages.push_back(message);
    }
    auto& neuron = dynamic_cast<NeuronMessageTransimissionScript&>(
        page.Script(page.Object("Neuron"), "NeuronMessageTransimissionScript", {{"messagesHolder", {{"ref", "Messages"}}}}));
    test.RunFrames(1);
    neuron.StartTransmission();
    EXPECT_TRUE(messages[0]->isPlaying() && messages[1]->isPlaying());
    // Clearing m2 while m1 is still under way leaves a mixed state. The next call must then start
    // nothing, since one travelling message holds back the whole group.
    messages[1]->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    neuron.StartTransmission();  // m1 still travels
    EXPECT_FALSE(messages[1]->isPlaying());
    test.RunFor(3);
    neuron.StartTransmission();
    EXPECT_TRUE(messages[0]->isPlaying() && messages[1]->isPlaying());
}

TEST_F(BodyTest, SoundWavesReachingTheEarMakeItVibrate) {
    SceneObject& ear = page.Box("Ear", {0, 0, 2});
    Animator& eardrum = page.AnimatorWith(ear, {"Vibrate"});
    SceneObject& speaker = page.Object("Speaker");
    auto* waves = speaker.AddComponent<ParticleSystem>();
    waves->settings.playOnAwake = false;
    // At speed 4 a wave covers the 2 units to the ear in about half a second, so one second after
    // the tap is enough.
    waves->settings.startSpeed = 4;  // along +z, toward the ear
    waves->settings.shape.shapeType = ParticleShapeType::Point;
    // The ear's collider is registered with the waves, so a particle that reaches it can be
    // reported to the script.
    waves->triggerColliders.push_back(ear.GetComponent<BoxCollider>());
    page.Script(speaker, "SoundWavesEars", {{"soundWaves", {{"ref", "Speaker"}}}, {"earAnim", {{"ref", "Ear"}}}});
    test.RunFor(1);
    EXPECT_TRUE(LessonFixture::TriggersSet(eardrum).empty()) << "silent until a tap";
    // Tapped away from the ear on purpose: any tap starts the sound.
    page.test().Tap(Vector2(2, 2));
    EXPECT_TRUE(waves->isPlaying());
    test.RunFor(1);
    // Several particles may arrive within the second, so the test asks for at least one trigger
    // and not an exact number.
    EXPECT_FALSE(LessonFixture::TriggersSet(eardrum).empty());
}

TEST_F(BodyTest, TheCentrifugeSeparatesBloodIntoItsLayersAndBringsAFreshTube) {
    SceneObject& machine = page.Object("Centrifuge");
    Animator& cover = page.AnimatorWith(machine, {"CloseCover", "OpenCover", "NewTestTube"}, 0.5f);
    SceneObject& tube = page.Box("Tube", {0, 0, 0});
    page.Object("Chamber");
    SceneObject& timer = page.Label("Timer");
    // The countdown starts from the text on the label, and the same 10 has to be back once the run
    // is over.
    LessonLabel::SetText(&timer, "10");
    SceneObject& whole = page.Object("WholeBlood");
    std::vector<SceneObject*> labels;
    for (const char* layer : {"Plasma", "WhiteCells", "RedCells"}) {
        SceneObject& label = page.Label(std::string(layer) + "Label", &page.Object(layer));
        // The labels begin folded flat, with height 0; the script unfolds them to 0.1 and later
        // folds them again.
        label.transform().SetLocalScale({1, 0, 1});
        labels.push_back(&label);
    }
    page.Script(machine, "CentrifugeScript",
                {{"anim", {{"ref", "Centrifuge"}}}, {"testTube", {{"ref", "Tube"}}}, {"chamber", {{"ref", "Chamber"}}},
                 {"timer", {{"ref", "Timer"}}}, {"wholeBlood", {{"ref", "WholeBlood"}}}, {"plasmaLayer", {{"ref", "Plasma"}}},
                 {"whiteCellLayer", {{"ref", "WhiteCells"}}}, {"redCellLayer", {{"ref", "RedCells"}}}});
    test.RunFrames(1);
    EXPECT_TRUE(whole.activeInHierarchy());
    EXPECT_FALSE(labels[0]->activeInHierarchy());
    const auto timerReads = [&](const char* text) { return LessonLabel::PlainText(&timer) == text; };

    test.Tap(Vector2(2, 2));  // beside the tube: nothing
    EXPECT_TRUE(LessonFixture::TriggersSet(cover).empty());
    page.TapOn("Tube");
    EXPECT_EQ(LessonFixture::TriggersSet(cover), std::vector<std::string>{"CloseCover"});
    // Switching off the tube's collider is what blocks another run, so it must be on again at the
    // end.
    EXPECT_FALSE(tube.GetComponent<BoxCollider>()->enabled) << "no second run while it spins";
    // Three waits follow the countdown in order: it moves to 9, reaches 0 and is then reset to 10,
    // which marks the end of the spin.
    ASSERT_TRUE(test.RunUntil([&] { return timerReads("9"); }, 2));
    ASSERT_TRUE(test.RunUntil([&] { return timerReads("0"); }, 10));
    ASSERT_TRUE(test.RunUntil([&] { return timerReads("10"); }, 1));
    EXPECT_FALSE(whole.activeInHierarchy());
    EXPECT_TRUE(labels[2]->activeInHierarchy());
    EXPECT_EQ(LessonFixture::TriggersSet(cover), std::vector<std::string>{"OpenCover"});
    test.RunFor(5);
    for (SceneObject* label : labels) EXPECT_FLOAT_EQ(label->transform().localScale().y, 0.1f) << label->name;

    page.TapAnywhere();  // the next press folds the labels and brings a new tube
    test.RunFor(5);
    for (SceneObject* label : labels) EXPECT_FLOAT_EQ(label->transform().localScale().y, 0) << label->name;
    EXPECT_TRUE(whole.activeInHierarchy());
    EXPECT_EQ(tube.transform().localScale(), Vector3(1));
    EXPECT_EQ(LessonFixture::TriggersSet(cover), std::vector<std::string>{"NewTestTube"});
    // The page is back in its first state, and the tube can be tapped for another run.
    EXPECT_TRUE(tube.GetComponent<BoxCollider>()->enabled);
}

// ---- narration-paced pages, against the main channel --------------------------------

TEST_F(BodyTest, AnimalPartsMoveOnBySwipesLeftOnceEachPartHasPlayed) {
    AudioSource& main = MainChannel();
    SceneObject& animal = page.Object("Animal");
    Animator& animator = page.AnimatorWith(animal, {"Next"});
    Component& script = page.Script(animal, "AnimalBodyPartsScript", {{"anim", {{"ref", "Animal"}}}});
    auto& parts = dynamic_cast<AnimalBodyPartsScript&>(script);
    // Set before the first frame, so the clips are there when the script picks the first one.
    parts.voiceOvers = {Clip("head"), Clip("tail")};
    // The narration is due between 0.4 and 0.6 seconds after the start, so the checks stand on
    // both sides.
    test.RunFor(0.4);
    EXPECT_FALSE(main.clip);
    test.RunFor(0.2);
    ASSERT_TRUE(main.clip);
    EXPECT_EQ(main.clip->name, "head");

    const Vector2 from = page.ScreenCentre();
    test.RunFor(1);
    test.TouchDrag(from, from + Vector2(40, 0), 3);  // to the right: ignored
    test.TouchDrag(from, from - Vector2(40, 0), 3);
    // Two drags were made, but only the leftward one may move on, so there is exactly one trigger.
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"Next"});
    test.TouchDrag(from, from - Vector2(40, 0), 3);  // the part's animation has only begun
    EXPECT_TRUE(LessonFixture::TriggersSet(animator).empty());
    test.RunFor(0.6);
    EXPECT_EQ(main.clip->name, "tail");
    test.RunFor(1);
    test.TouchDrag(from, from - Vector2(40, 0), 3);
    test.RunFor(0.6);
    // With two clips, the step after index 1 leads back to index 0.
    EXPECT_EQ(main.clip->name, "head") << "the voice-overs wrap round";
}

TEST_F(BodyTest, ANarratedAnimationStartsWithItsVoiceOverAndReplaysOnATap) {
    AudioSource& main = MainChannel();
    SceneObject& body = page.Box("Body", {0, 0, 0});
    Animator& animator = page.AnimatorWith(body, {"Play"});
    page.Script(body, "VoiceOverAnimationScript", {{"anim", {{"ref", "Body"}}}});
    dynamic_cast<VoiceOverAnimationScript&>(*body.GetComponent<VoiceOverAnimationScript>()).vo = Clip("digestion", 5);
    // The start delay is two seconds: nothing plays at 1.9, and sound and animation have both
    // begun by 2.1.
    test.RunFor(1.9);
    EXPECT_FALSE(main.isPlaying());
    test.RunFor(0.2);
    EXPECT_TRUE(main.isPlaying());
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"Play"});

    page.TapOn("Body");  // playing, not at rest
    EXPECT_TRUE(LessonFixture::TriggersSet(animator).empty());
    test.RunFor(1);
    // Puts the animator at rest by hand, since a tap is accepted only there; the frame after it
    // lets the new state take hold.
    animator.Play("Idle");
    test.RunFrames(1);
    page.TapOn("Body");
    // The clip had been running for about a second, so a time near 0 shows a real restart and not
    // playback that simply went on.
    EXPECT_LT(main.time(), 0.1f) << "the narration starts again";
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"Play"});
}

TEST_F(BodyTest, NarratedPagesDoNotWaitForeverOnTheMainChannel) {
    // Without a sound manager the animation starts at once after the delay.
    SceneObject& body = page.Object("Body");
    Animator& animator = page.AnimatorWith(body, {"Play"});
    page.Script(body, "VoiceOverAnimationScript", {{"anim", {{"ref", "Body"}}}});
    test.RunFor(2.1);
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"Play"});

    // The scriptures wait for the narration; all sounds stopped (the page lost) ends the wait.
    MainChannel();
    SceneObject& books = page.Object("Books");
    Animator& scriptures = page.AnimatorWith(books, {"Bible", "Quran"});
    page.Script(books, "ScriptureAutoPlayScript", {{"anim", {{"ref", "Books"}}}});
    // The channel exists but stays silent, so after three seconds the page must still be waiting.
    test.RunFor(3);
    EXPECT_TRUE(LessonFixture::TriggersSet(scriptures).empty());
    // Stopping all sounds has to release the wait; otherwise the page would stay stuck on
    // narration that no longer comes.
    SoundManager::StopAllSounds();
    test.RunFrames(2);
    EXPECT_EQ(LessonFixture::TriggersSet(scriptures), std::vector<std::string>{"Bible"});
}

class ScriptureTest : public BodyTest {
protected:
    /// The two scriptures' animator, in auto-play to begin with.
    Animator& Scriptures(SceneObject& books) {
        Animator& animator = page.AnimatorWith(books, {"Bible", "Quran"});
        // The parameter is added straight to the controller with true as its default, and Rebind
        // makes the animator take it up.
        animator.controller->parameters.push_back({"isInAutoPlay", AnimatorControllerParameterType::Bool, 0, 0, true});
        animator.Rebind();
        return animator;
    }
};

TEST_F(ScriptureTest, AutoPlayShowsBothScripturesOnceTheNarrationBegins) {
    AudioSource& main = MainChannel();
    SceneObject& books = page.Object("Books");
    Animator& animator = Scriptures(books);
    auto& script = dynamic_cast<ScriptureAutoPlayScript&>(page.Script(books, "ScriptureAutoPlayScript", {{"anim", {{"ref", "Books"}}}}));
    test.RunFor(1);
    EXPECT_TRUE(LessonFixture::TriggersSet(animator).empty());
    // At 20 seconds the clip outlasts the roughly ten seconds of this test, so the narration
    // doesn't end midway.
    main.SetClip(Clip("intro", 20));
    main.Play();
    test.RunFrames(2);
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"Bible"});
    script.SetTrigger("Quran");  // ignored during the auto-play
    test.RunFor(5);
    // Exactly one Quran trigger, the automatic one; had the earlier call been accepted, the list
    // would not match.
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"Quran"});
    EXPECT_TRUE(animator.GetBool("isInAutoPlay"));
    test.RunFor(4);
    EXPECT_FALSE(animator.GetBool("isInAutoPlay"));

    // Of these three calls only the second may pass: the Quran is already shown, and the Bible's
    // animation has to get further before another switch is allowed.
    script.SetTrigger("Quran");  // that scripture shows already
    script.SetTrigger("Bible");
    script.SetTrigger("Quran");  // the Bible's animation has only begun
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"Bible"});
}

TEST_F(ScriptureTest, WithoutASoundManagerTheButtonsWorkAtOnce) {
    SceneObject& books = page.Object("Books");
    Animator& animator = Scriptures(books);
    auto& script = dynamic_cast<ScriptureAutoPlayScript&>(page.Script(books, "ScriptureAutoPlayScript", {{"anim", {{"ref", "Books"}}}}));
    // Just past a second with no sound manager, the script must have left auto-play, because no
    // narration can begin; the button then works straight away.
    test.RunFor(1.1);
    EXPECT_FALSE(animator.GetBool("isInAutoPlay"));
    script.SetTrigger("Quran");
    EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{"Quran"});
}

}  // namespace
