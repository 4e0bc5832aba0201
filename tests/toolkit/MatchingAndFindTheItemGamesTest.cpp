/*
 * Plays the tap games and the item panel as a learner would, and checks prompts, feedback,
 * colliders and animation states after each tap. The games are built on an inactive holder: fields
 * and listeners are filled in first, then the holder is activated, so that nothing sent at the
 * start is missed. Boxes stand at z = 10 in different places, which lets a tap aim at one of them.
 * Where a game picks its order at random, the test reads the current prompt or the enabled
 * collider to learn what to tap next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "ToolkitScene.h"
#include "platform/engine/Random.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/ui/Text.h"
#include "toolkit/ARChoicePickController.h"
#include "toolkit/ARSearchPickController.h"
#include "toolkit/ARToyCabinetController.h"
#include "toolkit/ItemLabeler.h"
#include "toolkit/ItemMatchingFromText.h"
#include "toolkit/ItemPanel.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiDocument.h"
#include "platform/text/RichTextLabel.h"

using namespace engine;

namespace {

// Needs an object with a BoxCollider, as the result of GetComponent is used without a check.
bool ColliderOn(const SceneObject& object) { return object.GetComponent<BoxCollider>()->enabled; }

// ---- ItemMatchingFromText -----------------------------------------------------------

TEST(ItemMatchingFromTextTest, EveryPromptIsAskedOnceAndItsObjectFoundIgnoringCase) {
    ToolkitScene scene;
    SceneObject& holder = scene.Inactive("Game");
    auto* game = holder.AddComponent<ItemMatchingFromText>();
    std::vector<std::string> prompts, events;
    std::vector<Vector3> rightAt, wrongAt;
    const std::vector<std::string> names = {"Apple", "Ball", "Cup"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The object in the pair is not the one tapped later. Its name alone links the prompt to
        // the tapped box.
        game->textAndItemPairs.push_back({"Find the " + names[i], &scene.Object(names[i]), {}});
        // The name is copied into the listener, because the listener runs long after this loop
        // step has ended.
        game->textAndItemPairs.back().onCorrect.AddListener([&events, n = names[i]] { events.push_back("found " + n); });
    }
    // What the learner taps: objects whose names differ only in case.
    SceneObject& apple = scene.Box("apple", {-3, 0, 10});
    SceneObject& ball = scene.Box("BALL", {0, 0, 10});
    SceneObject& cup = scene.Box("cup", {3, 0, 10});
    game->changeCurrentText.AddListener([&](std::string text) { prompts.push_back(text); });
    game->onStart.AddListener([&] { events.push_back("start"); });
    game->onComplete.AddListener([&] { events.push_back("complete"); });
    game->OnCorrectAnswer.AddListener([&](Vector3 at) { rightAt.push_back(at); });
    game->OnWrongAnswer.AddListener([&](Vector3 at) { wrongAt.push_back(at); });
    // The listeners are attached by now, so the start event and the first prompt, which come with
    // waking, are both recorded.
    holder.SetActive(true);
    scene.test.RunFrames(1);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    ASSERT_EQ(prompts.size(), 1u);

    // The order of the prompts is random, so the box to tap has to be worked out from the prompt's
    // text.
    auto asked = [&](const std::string& prompt) -> SceneObject& {
        return prompt == "Find the Apple" ? apple : prompt == "Find the Ball" ? ball : cup;
    };
    SceneObject& first = asked(prompts.back());
    // Any box that is not asked for will do as the wrong one: the ball if the apple is wanted,
    // otherwise the apple.
    SceneObject& other = &first == &apple ? ball : apple;
    // A tap on empty space is not a wrong answer: after this and the wrong tap there is exactly
    // one entry in wrongAt, and the prompt has not moved on.
    scene.TapNothing();
    scene.TapOn(other);
    ASSERT_EQ(wrongAt.size(), 1u);
    EXPECT_EQ(wrongAt[0], other.transform().position());
    EXPECT_EQ(prompts.size(), 1u);
    // The prompt is read anew in each round, since a correct tap brings the next one.
    for (int round = 0; round < 3; ++round) scene.TapOn(asked(prompts.back()));
    EXPECT_EQ(std::set<std::string>(prompts.begin(), prompts.end()).size(), 3u) << "each prompt once";
    ASSERT_EQ(rightAt.size(), 3u);
    EXPECT_EQ(rightAt[0], first.transform().position());
    // One start, three finds and one completion make five events.
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(events.back(), "complete");
    scene.TapOn(apple);
    scene.TapOn(ball);
    EXPECT_EQ(events.size(), 5u) << "a complete game takes no more taps";
    EXPECT_EQ(wrongAt.size(), 1u);
}

TEST(ItemMatchingFromTextTest, TheShuffleIsAPermutationRepeatedByTheSameSeed) {
    std::vector<int> list(6);
    std::iota(list.begin(), list.end(), 0);
    Random::InitState(5);
    const auto once = ItemMatchingFromText::Shuffle(list);
    // The first shuffle has used up random numbers, so the generator must be set back to the same
    // seed before the second.
    Random::InitState(5);
    EXPECT_EQ(ItemMatchingFromText::Shuffle(list), once);
    // Sorting the result must give 0 to 5 again, which shows that no element was lost or doubled.
    auto sorted = once;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, list);
    EXPECT_TRUE(ItemMatchingFromText::Shuffle({}).empty());
}

// ---- ARChoicePickController and ARSearchPickController -------------------------------

TEST(PickControllersTest, EachChoiceShowsItsFeedbackAndOtherTapsShowNothing) {
    ToolkitScene scene;
    SceneObject& holder = scene.Inactive("Game");
    auto* game = holder.AddComponent<ARChoicePickController>();
    const std::vector<const char*> choices = {"spriteRosary", "spriteShawl", "spriteToyCar"};
    std::vector<SceneObject*> targets;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The boxes stand at x = -3, 0 and 3. Targets and feedback are added in the same order, so
        // index i means the same choice in both lists.
        targets.push_back(&scene.Box(choices[i], {-3.0f + 3 * static_cast<float>(i), 0, 10}));
        game->feedbackObj.push_back(&scene.Object(std::string("feedback") + choices[i]));
    }
    SceneObject& other = scene.Box("spriteHat", {0, 3, 10});
    holder.SetActive(true);
    // The test never sets the camera, so the controller must have found it by itself when it woke.
    EXPECT_EQ(game->mainCam.get(), scene.camera);
    // The test does not hide the feedback either; waking the game has to do that.
    for (const auto& feedback : game->feedbackObj) EXPECT_FALSE(feedback->activeSelf());
    scene.TapOn(other);
    scene.TapNothing();
    for (const auto& feedback : game->feedbackObj) EXPECT_FALSE(feedback->activeSelf());
    scene.TapOn(*targets[1]);
    EXPECT_TRUE(game->feedbackObj[1]->activeSelf());
    EXPECT_FALSE(game->feedbackObj[0]->activeSelf());
    // The remaining choices are tapped out of order, and the feedback shown for the earlier one
    // must survive both taps.
    scene.TapOn(*targets[2]);
    scene.TapOn(*targets[0]);
    for (const auto& feedback : game->feedbackObj) EXPECT_TRUE(feedback->activeSelf()) << "shown feedback stays";
}

TEST(PickControllersTest, EachVegetableCountsOnceAndAllThreeArePraised) {
    ToolkitScene scene;
    SceneObject& holder = scene.Inactive("Game");
    auto* game = holder.AddComponent<ARSearchPickController>();
    int i = 0;
    for (const char* name : {"eggplant", "squash", "stringbeans"}) {
        SceneObject& vegetable = scene.Box(name, {-3.0f + 3 * static_cast<float>(i++), 0, 10});
        game->pickObj.push_back(&vegetable);
        game->pickAni.push_back(ToolkitScene::AddTalker(vegetable));
        // The three lists are filled together, so the same index gives a vegetable, its animator
        // and its particles.
        game->prtlCorrect.push_back(scene.Object("Sparkle", &vegetable).AddComponent<ParticleSystem>());
    }
    SceneObject& other = scene.Box("tomato", {0, 3, 10});
    game->feedTxt = scene.Object("Prompt").AddComponent<Text>();
    holder.SetActive(true);
    const std::string prompt = "Look for the following vegetables:\n<color=yellow><b>eggplant, string beans, squash</b></color>";
    EXPECT_EQ(game->feedTxt->text, prompt);
    for (const auto& particles : game->prtlCorrect) EXPECT_FALSE(particles->isPlaying());

    // The first tap must switch the eggplant's collider off, as checked below, and the second must
    // leave the count at 1.
    scene.TapOn(*game->pickObj[0]);
    scene.TapOn(*game->pickObj[0]);
    EXPECT_EQ(game->numCorrect, 1) << "the eggplant counts once";
    EXPECT_FALSE(ColliderOn(*game->pickObj[0]));
    EXPECT_TRUE(ToolkitScene::InState(*game->pickAni[0], "Talk"));
    EXPECT_TRUE(game->prtlCorrect[0]->isPlaying());
    scene.TapOn(other);
    EXPECT_EQ(game->feedTxt->text, prompt);
    // The vegetables are found in another order than they are listed, so the game may not depend
    // on the order of the list.
    scene.TapOn(*game->pickObj[2]);
    scene.TapOn(*game->pickObj[1]);
    EXPECT_EQ(game->numCorrect, 3);
    EXPECT_EQ(game->feedTxt->text, "<color=yellow><b>GREAT JOB!</b></color>");
    // The text is emptied so that the next check can pass only if the praise is written again, not
    // if it was merely left standing.
    game->feedTxt->text = "";
    scene.TapOn(other);
    EXPECT_EQ(game->feedTxt->text, "<color=yellow><b>GREAT JOB!</b></color>") << "repeated on any tap after";
}

// ---- ARToyCabinetController ---------------------------------------------------------

class ToyCabinetTest : public ::testing::Test {
protected:
    // Makes the cabinet as object 0 and the toys as objects 1 to 8, side by side from x = -4 to 4.
    // The wait has to be set before the holder wakes; it is the pause in seconds before the next
    // prompt.
    void Build(float wait) {
        SceneObject& holder = scene.Inactive("Game");
        game = holder.AddComponent<ARToyCabinetController>();
        game->fInputWait = wait;
        for (int k = 0; k <= 8; ++k) {
            SceneObject& object = scene.Box(k == 0 ? "cabinet" : "toy" + std::to_string(k),
                                            {-4.0f + static_cast<float>(k), 0, 10});
            ToolkitScene::AddTalker(object);
            game->objList.push_back(&object);
        }
        table = &scene.Box("table", {0, 3, 10});
        game->labelDir = &scene.Object("Prompt box");
        game->dirText = scene.Object("Prompt").AddComponent<Text>();
        game->partTouch = scene.Object("Touch here").AddComponent<ParticleSystem>();
        holder.SetActive(true);
        scene.test.RunFrames(1);
    }
    /// The toy whose collider is on (-1: none, -2: several).
    int Enabled() const {
        int found = -1;
        // The first enabled collider sets the index and a further one turns it into -2, which then
        // stays. With 2 and 5 enabled, found goes -1, 2, -2.
        for (int k = 0; k <= 8; ++k)
            if (ColliderOn(*game->objList[k])) found = found == -1 ? k : -2;
        return found;
    }

    ToolkitScene scene;
    ARToyCabinetController* game = nullptr;
    SceneObject* table = nullptr;
};

TEST_F(ToyCabinetTest, TheCabinetThenEveryToyOnceInRandomOrderWithPausesBetween) {
    // The cabinet takes index 0, so the word for toy k is words[k - 1]: toy 3 is the "toy car".
    const std::vector<std::string> words = {"doll",       "toy bat", "toy car",     "robot",
                                            "tambourine", "drum",    "soccer ball", "action figure"};
    Build(1.5f);
    EXPECT_EQ(game->dirText->text,
              "We are going to look for some toys.\nLet's start by tapping the <color=yellow><b>cabinet</b></color>!");
    EXPECT_EQ(Enabled(), 0);
    EXPECT_TRUE(game->partTouch->isPlaying());
    scene.TapOn(*game->objList[3]);
    EXPECT_EQ(Enabled(), 0) << "toys cannot be tapped before the cabinet";

    scene.TapOn(*game->objList[0]);
    EXPECT_FALSE(game->partTouch->sceneObject().activeSelf());
    EXPECT_TRUE(ToolkitScene::InState(*game->objList[0]->GetComponent<Animator>(), "Talk"));
    EXPECT_FALSE(game->labelDir->activeSelf());
    EXPECT_EQ(Enabled(), -1);
    std::vector<int> order;
    for (int find = 0; find < 8; ++find) {
        // The pause is 1.5 seconds. At 0.7 the table is tapped, at 1.3 nothing may be enabled yet,
        // and at 1.5 the next toy must be. Had the tap restarted the pause, it would last until
        // 2.2 and no toy would be enabled at the last check.
        scene.test.RunFor(0.7);
        scene.TapOn(*table);  // ignored during the pause: it does not start again
        scene.test.RunFor(0.6);
        EXPECT_EQ(Enabled(), -1) << "still pausing";
        scene.test.RunFor(0.2);
        const int k = Enabled();
        ASSERT_GE(k, 1);
        order.push_back(k);
        EXPECT_TRUE(game->labelDir->activeSelf());
        EXPECT_EQ(game->dirText->text, "Can you find the <color=yellow><b>" + words[k - 1] + "</b></color>?");
        scene.TapOn(*game->objList[k]);
        EXPECT_TRUE(ToolkitScene::InState(*game->objList[k]->GetComponent<Animator>(), "Talk"));
    }
    // Sorting shows that each of the eight toys was asked for exactly once.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // An even shuffle gives 1 to 8 in rising order once in 8! = 40320 times, so this check hardly
    // ever fails by chance.
    EXPECT_NE(order, sorted) << "asked in a random order";
    // The closing words are read after a little more than one further pause of 1.5 seconds.
    scene.test.RunFor(1.6);
    EXPECT_EQ(game->dirText->text, "You have found all the toys.\n<color=yellow><b>GOOD JOB!</b></color>");
    EXPECT_EQ(Enabled(), -1);
}

TEST_F(ToyCabinetTest, WithoutAPauseTheNextPromptComesAtOnce) {
    Build(0);
    // No time is run between the tap and the checks, so with a wait of 0 the first toy must be
    // enabled by the time the tap returns.
    scene.TapOn(*game->objList[0]);
    EXPECT_GE(Enabled(), 1);
    EXPECT_TRUE(game->labelDir->activeSelf());
}

// ---- ItemPanel ----------------------------------------------------------------------

// Out -> In on "SlideIn", In -> Out on "SlideOut".
constexpr const char* kSlider = R"({
  "name": "Slider",
  "parameters": [{"name": "SlideIn", "type": "Trigger"}, {"name": "SlideOut", "type": "Trigger"}],
  "layers": [{"name": "Base Layer", "defaultState": "Out", "states": [
    {"name": "Out", "clip": {"name": "OutClip", "length": 1},
     "transitions": [{"to": "In", "conditions": [{"parameter": "SlideIn", "mode": "If"}], "duration": 0}]},
    {"name": "In", "clip": {"name": "InClip", "length": 1},
     "transitions": [{"to": "Out", "conditions": [{"parameter": "SlideOut", "mode": "If"}], "duration": 0}]}]}]})";

// Loads a small screen with an info panel and sets labelled boxes in front of the camera. The
// apple has a narration and the ball has none; the plain box has no labeler, and the zone's
// collider is a trigger. Between them they cover what a tap can meet.
class ItemPanelTest : public ::testing::Test {
protected:
    void Build(InfoMode mode) {
        using namespace uitest;
        // Labelled adds the labeler by this name and looks its fields up through its type, so the
        // type has to be registered before the boxes are made.
        TypeRegistry::Global().Register<ItemLabeler>("ItemLabeler");
        Load({CanvasObject("Screen", 0,
                           {Node("Info", {Stretched(), Part("ItemPanel", {{"infoMode", static_cast<int>(mode)}})},
                                 {Node("Panel", {Placed({0, 0}, {0, 0}, {400, 120})},
                                       {Node("Name", {Centred({380, 40}, {0, 30}), Part("RichTextLabel")}),
                                        Node("Desc", {Centred({380, 60}, {0, -20}), Part("RichTextLabel")})})})})});
        panel = &Get<ItemPanel>("Info");
        slider = ToolkitScene::AddAnimator(*FindObject("Panel"), kSlider);
        // The name in the bundle must equal the apple's labelSound, which is how the panel's
        // narration is found. Its 3 seconds keep it playing through the checks that follow a tap.
        scene.OpenSoundBundle({{"apple story", 3.0f}});
        apple = &Labelled("Apple", {-2, 0, 10}, "Apple", "A red fruit.", "apple story");
        ball = &Labelled("Ball", {2, 0, 10}, "Ball", "It rolls.", "");
        scene.Box("Plain", {0, 3, 10});
        scene.Box("Zone", {0, -3, 10}).GetComponent<BoxCollider>()->isTrigger = true;
        scene.test.RunFrames(1);
    }
    // Sets the labeler's fields from JSON through the type's field readers instead of assigning
    // members, and fails the test if a reader refuses a value.
    SceneObject& Labelled(const char* name, Vector3 at, const char* label, const char* desc, const char* sound) {
        SceneObject& box = scene.Box(name, at);
        Component* labeler = box.AddComponent("ItemLabeler");
        LoadContext context;
        // The boxes keep their size: a labeler growing with the camera's distance would grow the tapped boxes.
        const Json fields = {{"labelName", label}, {"labelDesc", desc}, {"labelSound", sound}, {"scaleByCamDistance", false}};
        for (const auto& [field, value] : fields.items())
            EXPECT_TRUE(labeler->type()->FindField(field)->read(labeler->type()->self(*labeler), value, context));
        return box;
    }
    // Asks the animator, not the panel's own flag, because the two can differ: a tap on the plain
    // box makes the panel visible without sliding it in. The slider's transitions have a duration
    // of 0, so there is no blend to wait for.
    bool SlidIn() const { return ToolkitScene::InState(*slider, "In"); }

    ToolkitScene scene;
    ItemPanel* panel = nullptr;
    Animator* slider = nullptr;
    SceneObject* apple = nullptr;
    SceneObject* ball = nullptr;
};

TEST_F(ItemPanelTest, TappingALabelledObjectSlidesInItsNameAndDescriptionAndNarration) {
    Build(InfoMode::NameAndDesc);
    // The test never assigns the holders, so the panel must have found both texts among its
    // children.
    EXPECT_EQ(panel->itemNameHolder.get(), &uitest::Get<text::RichTextLabel>("Name"));
    EXPECT_EQ(panel->itemDescHolder.get(), &uitest::Get<text::RichTextLabel>("Desc"));
    EXPECT_FALSE(panel->isPanelVisible);
    // The panel scales with the height of the screen: at 1080 pixels its scale would be 1080 / 540
    // = 2.
    const float screenScale = static_cast<float>(scene.camera->pixelHeight()) / 540;
    EXPECT_FLOAT_EQ(FindObject("Panel")->transform().localScale().x, screenScale);

    scene.TapOn(*apple);
    EXPECT_TRUE(panel->isPanelVisible);
    EXPECT_EQ(panel->itemName(), "Apple");
    EXPECT_EQ(panel->itemDesc(), "\tA red fruit.") << "the description starts with a tab";
    EXPECT_TRUE(SlidIn());
    // The narration is checked one frame later than the texts and the slide.
    scene.test.RunFrames(1);
    EXPECT_EQ(scene.MainClipName(), "apple story");
    const Vector3 onScreen = scene.camera->WorldToScreenPoint(apple->transform().position());
    EXPECT_EQ(FindObject("Panel")->GetComponent<RectTransform>()->anchoredPosition(), Vector2(onScreen.x, onScreen.y));

    // The panel is still open for the apple here, so this tap must change its content and the
    // object it follows while the animator stays in "In".
    scene.TapOn(*ball);
    EXPECT_EQ(panel->itemName(), "Ball") << "switched without sliding out";
    EXPECT_TRUE(SlidIn());
    EXPECT_EQ(panel->ofInterest.get(), ball);
}

TEST_F(ItemPanelTest, TheSameObjectAgainEmptySpaceOrATriggerSlideItOutAndStopTheNarration) {
    Build(InfoMode::NameOnly);
    // With the name alone the panel shrinks from the 400 by 120 it was loaded with, and the
    // description text is restyled because it now carries the name.
    EXPECT_EQ(FindObject("Panel")->GetComponent<RectTransform>()->sizeDelta(), Vector2(250, 40));
    auto& desc = uitest::Get<text::RichTextLabel>("Desc");
    EXPECT_EQ(desc.alignment, TextAlignment::Center);
    EXPECT_EQ(desc.fontSizeMax, 32);
    EXPECT_EQ(desc.characterSpacing, 3);

    struct Case {
        const char* what;
        std::function<void()> tapAway;
    };
    // Each case opens the panel with the apple and then closes it in its own way. The first case
    // therefore taps the apple twice, and the later ones also show that a closed panel opens
    // again.
    for (const Case& c : {Case{"the same object", [&] { scene.TapOn(*apple); }},
                          Case{"empty space", [&] { scene.TapNothing(); }},
                          Case{"a trigger", [&] { scene.TapOn(*FindObject("Zone")); }}}) {
        SCOPED_TRACE(c.what);
        scene.TapOn(*apple);
        ASSERT_TRUE(panel->isPanelVisible);
        EXPECT_EQ(panel->itemDesc(), "Apple") << "the name, in the description holder";
        scene.test.RunFrames(1);
        ASSERT_TRUE(scene.MainPlays());
        c.tapAway();
        EXPECT_FALSE(panel->isPanelVisible);
        // The name is cleared while ofInterest still holds the apple. The next round's tap on the
        // same apple must open the panel, so ofInterest alone cannot decide whether a tap closes
        // it.
        EXPECT_EQ(panel->ofInterestName, "");
        EXPECT_FALSE(SlidIn());
        EXPECT_FALSE(scene.MainPlays());
        EXPECT_EQ(panel->ofInterest.get(), apple) << "it keeps following while it slides out";
    }
    // The panel is closed when this tap comes, so the flag checked next is set by the plain box
    // itself.
    scene.TapOn(*FindObject("Plain"));
    EXPECT_TRUE(panel->isPanelVisible) << "an object without a labeler shows the panel";
    EXPECT_FALSE(SlidIn()) << "without texts or animation";
}

}  // namespace
