/*
 * Plays four sorting games in which items are matched to categories by object name: one takes
 * answers as strings, the other three as taps on bins. Each test builds a small scene, starts the
 * game by activating its holder or running a frame, answers rightly and wrongly, and steps time to
 * see the feedback begin and end. Item order can be random, so tests fix a seed, try several, or
 * branch on the item presented. What a finished game does with further taps is checked for the tap
 * games.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitScene.h"
#include "platform/engine/Random.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/text/RichTextLabel3D.h"
#include "toolkit/CategorizedName.h"
#include "toolkit/CategorizerForTwo.h"
#include "toolkit/ClassifyingFruits.h"
#include "toolkit/ClassifyingObjects.h"
#include "toolkit/ImageCategorizer.h"

using namespace engine;

namespace {

TEST(CategorizedNameTest, TheCategoryComesBeforeTheFirstUnderscoreAndTheLabelAfterIt) {
    struct Case {
        const char* name;
        const char* category;
        const char* label;
    };
    // The label ends at a second underscore, so "Fruit_Mango_2" gives "Mango" and numbered copies
    // share a label. Without an underscore the whole name is the category and the label is empty.
    for (const Case& c : {Case{"Fruit_Mango", "Fruit", "Mango"}, Case{"Fruit_Mango_2", "Fruit", "Mango"},
                          Case{"Fruit_", "Fruit", ""}, Case{"Fruit", "Fruit", ""}}) {
        EXPECT_EQ(CategorizedName::Category(c.name), c.category) << c.name;
        EXPECT_EQ(CategorizedName::Label(c.name), c.label) << c.name;
    }
}

// ---- ImageCategorizer ---------------------------------------------------------------

TEST(ImageCategorizerTest, MangoThenCarrotWithAWrongAnswerBetween) {
    ToolkitScene scene;
    // Inactive until the fields are set, because activating it starts the game at once and shows
    // the first picture.
    SceneObject& holder = scene.Inactive("Game");
    auto* game = holder.AddComponent<ImageCategorizer>();
    SceneObject& pictures = scene.Object("Pictures");
    SceneObject& mango = scene.Object("Fruit_Mango", &pictures);
    SceneObject& carrot = scene.Object("Vegetable_Carrot", &pictures);
    game->imagesParent = &pictures;
    game->nameTM = scene.Object("Name").AddComponent<text::RichTextLabel3D>();
    game->cross = &scene.Object("Cross");
    game->check = &scene.Object("Check");
    game->finishedPanel = &scene.Object("Finished");
    for (const char* category : {"Fruit", "Vegetable"}) game->buttons.push_back(scene.Object(category).AddComponent<Button>());
    // True only when both buttons are enabled, so a false result alone doesn't tell which one is
    // off.
    auto interactable = [&] { return game->buttons[0]->interactable && game->buttons[1]->interactable; };
    // A seed that shows the mango first.
    std::uint32_t seed = 0;
    // Tries seeds until the first draw of Range(0, 2) is 0, the index of the mango.
    for (Random::InitState(seed); Random::Range(0, 2) != 0; Random::InitState(++seed)) {
    }
    // The search has used up that draw, so the generator is seeded again for the game to get the
    // same 0.
    Random::InitState(seed);
    holder.SetActive(true);

    EXPECT_TRUE(mango.activeSelf());
    EXPECT_FALSE(carrot.activeSelf());
    EXPECT_EQ(game->nameTM->text, "Mango");
    EXPECT_FALSE(game->cross->activeSelf() || game->check->activeSelf() || game->finishedPanel->activeSelf());

    game->CheckAnswer("Vegetable");
    EXPECT_TRUE(game->cross->activeSelf());
    EXPECT_FALSE(interactable());
    // The two waits bracket the cross's time: still up at 0.45 s, gone by 0.55 s. A wrong answer
    // keeps the same picture.
    scene.test.RunFor(0.45);
    EXPECT_TRUE(game->cross->activeSelf());
    scene.test.RunFor(0.1);
    EXPECT_FALSE(game->cross->activeSelf());
    EXPECT_TRUE(interactable());
    EXPECT_TRUE(mango.activeSelf());

    game->CheckAnswer("Fruit");
    EXPECT_TRUE(game->check->activeSelf());
    EXPECT_FALSE(interactable());
    // The tick lasts longer: up at 0.95 s, gone by 1.05 s. The next picture replaces the mango
    // only then.
    scene.test.RunFor(0.95);
    EXPECT_TRUE(mango.activeSelf());
    scene.test.RunFor(0.1);
    EXPECT_FALSE(game->check->activeSelf());
    EXPECT_FALSE(mango.activeSelf());
    EXPECT_TRUE(carrot.activeSelf());
    EXPECT_EQ(game->nameTM->text, "Carrot");
    EXPECT_TRUE(interactable());

    game->CheckAnswer("Vegetable");
    scene.test.RunFor(1.1);
    // With no picture left, the panel takes the place of both the picture and its name label.
    EXPECT_TRUE(game->finishedPanel->activeSelf());
    EXPECT_FALSE(carrot.activeSelf());
    EXPECT_FALSE(game->nameTM->sceneObject().activeSelf());
    game->CheckAnswer("Vegetable");
    scene.test.RunFor(1.1);
    EXPECT_FALSE(game->check->activeSelf()) << "a finished game takes no more answers";
}

// ---- CategorizerForTwo --------------------------------------------------------------

struct Bins {
    SceneObject* fruit;
    SceneObject* vegetable;
};

TEST(CategorizerForTwoTest, TheFirstItemShownIsAlwaysTheFirstOfTwo) {
    // Several seeds are tried because the result must not depend on the random state.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        ToolkitScene scene;
        // Must follow the scene's construction, whose own seeding would otherwise replace this
        // one.
        Random::InitState(seed);
        auto* game = scene.Object("Game").AddComponent<CategorizerForTwo>();
        SceneObject& first = scene.Object("Fruit_Mango");
        SceneObject& second = scene.Object("Vegetable_Carrot");
        // No bin is tapped in this test, so the items can do without a place to go.
        game->items = {{&first, nullptr}, {&second, nullptr}};
        scene.test.RunFrames(1);
        EXPECT_EQ(game->currentItemIndex, 0) << seed;
        EXPECT_TRUE(first.activeSelf());
        EXPECT_FALSE(second.activeSelf());
    }
}

TEST(CategorizerForTwoTest, RightBinsTakeTheItemsWrongOnesBurstRedAndTheFinishIsFinal) {
    ToolkitScene scene;
    auto* game = scene.Object("Game").AddComponent<CategorizerForTwo>();
    SceneObject& fruitBin = scene.Box("Fruit", {-2, 0, 10});
    SceneObject& vegetableBin = scene.Box("Vegetable", {2, 0, 10});
    SceneObject& mango = scene.Object("Fruit_Mango");
    SceneObject& carrot = scene.Object("Vegetable_Carrot");
    // Differs from 1 on purpose, so the check after sorting can see that the scale was reset.
    mango.transform().SetLocalScale(Vector3(3));
    // The resting places are children of the bins, so a sorted item hangs below its bin's spot
    // with a local position of 0 and a scale of 1.
    SceneObject& fruitSpot = scene.Object("FruitSpot", &fruitBin);
    SceneObject& vegetableSpot = scene.Object("VegetableSpot", &vegetableBin);
    game->items = {{&mango, &fruitSpot.transform()}, {&carrot, &vegetableSpot.transform()}};
    game->answerPfx = scene.Object("Burst").AddComponent<ParticleSystem>();
    // Stopped first, so that isPlaying turning true can only come from an answer.
    game->answerPfx->Stop();
    game->itemText = scene.Object("Label").AddComponent<Text>();
    scene.test.RunFrames(1);
    EXPECT_EQ(game->itemText->text, "Mango");

    scene.TapNothing();
    EXPECT_FALSE(game->answerPfx->isPlaying()) << "empty space is no answer";
    scene.TapOn(vegetableBin);
    EXPECT_TRUE(game->answerPfx->isPlaying());
    // One particle system serves both outcomes. It is recoloured and moved to the tapped bin each
    // time, red for wrong and green for right.
    EXPECT_EQ(game->answerPfx->settings.startColor.min, Color::Red());
    EXPECT_EQ(game->answerPfx->transform().localPosition(), vegetableBin.transform().localPosition());
    // A wrong answer takes nothing off the list, so the mango can be tried again.
    EXPECT_EQ(game->items.size(), 2u);

    scene.TapOn(fruitBin);
    EXPECT_EQ(game->answerPfx->settings.startColor.min, Color::Green());
    EXPECT_EQ(mango.transform().parent(), &fruitSpot.transform());
    EXPECT_EQ(mango.transform().localPosition(), Vector3(0));
    EXPECT_EQ(mango.transform().localScale(), Vector3(1));
    EXPECT_TRUE(mango.activeSelf()) << "it stays visible in its bin";
    EXPECT_TRUE(carrot.activeSelf());
    EXPECT_EQ(game->itemText->text, "Carrot");

    scene.TapOn(vegetableBin);
    EXPECT_EQ(carrot.transform().parent(), &vegetableSpot.transform());
    EXPECT_EQ(game->itemText->text, R"(<color="yellow">FINISHED!</color>)");
    // Ends the burst from the last right answer, which could otherwise be taken for a reaction to
    // the tap below.
    game->answerPfx->Stop();
    scene.TapOn(fruitBin);
    EXPECT_FALSE(game->answerPfx->isPlaying()) << "taps after the finish do nothing";
    EXPECT_EQ(game->itemText->text, R"(<color="yellow">FINISHED!</color>)");
}

// ---- ClassifyingObjects -------------------------------------------------------------

TEST(ClassifyingObjectsTest, ItemsGoToTheBinTheirNameContainsInChildOrderAndOtherTapsShake) {
    ToolkitScene scene;
    SceneObject& holder = scene.Inactive("Game");
    auto* game = holder.AddComponent<ClassifyingObjects>();
    SceneObject& fruit = scene.Box("Fruit", {-3, 0, 10});
    SceneObject& toy = scene.Box("Toy", {3, 0, 10});
    SceneObject& pile = scene.Object("Pile");
    // Both items share one place in front of the camera, which works because only the current one
    // is active. "RedFruit" contains "Fruit" and "ToyCar" contains "Toy", which is how each finds
    // its bin.
    SceneObject& apple = scene.Box("RedFruit", {0, -3, 10}, &pile);
    SceneObject& car = scene.Box("ToyCar", {0, -3, 10}, &pile);
    for (SceneObject* item : {&apple, &car}) {
        item->transform().SetLocalScale(Vector3(0.3f));
        item->SetActive(false);
    }
    game->stockPile = &pile;
    // Shake settings are set before activation, like the pile, so the game starts with them.
    game->amp = 0.5f;
    game->freq = 20;
    holder.SetActive(true);
    scene.test.RunFrames(1);
    EXPECT_TRUE(apple.activeSelf());
    EXPECT_FALSE(car.activeSelf());

    scene.TapOn(toy);
    // Sampled while the shake is under way. The longer wait after it lets the shake end, and the
    // tolerance allows a small remaining offset.
    scene.test.RunFor(0.2);
    EXPECT_NE(toy.transform().position(), Vector3(3, 0, 10)) << "a wrong bin shakes";
    scene.test.RunFor(1.5);
    EXPECT_LE(glm::distance(toy.transform().position(), Vector3(3, 0, 10)), 0.1f) << "and settles back";
    // The item's name contains itself, so a plain name match would count this tap as a right
    // answer. The counter staying at 0 shows that it doesn't.
    scene.TapOn(apple);
    scene.TapNothing();
    EXPECT_EQ(game->counter, 0) << "the item itself and empty space are no bins";
    scene.test.RunFor(1.5);  // the item shook too

    // The item lands exactly on the bin's position, and the next child of the pile appears
    // straight away.
    scene.TapOn(fruit);
    EXPECT_EQ(game->counter, 1);
    EXPECT_EQ(apple.transform().position(), fruit.transform().position());
    EXPECT_TRUE(car.activeSelf());
    scene.TapOn(toy);
    EXPECT_EQ(game->counter, 2);
    EXPECT_EQ(car.transform().position(), toy.transform().position());

    scene.TapOn(fruit);
    // Long enough for a shake to show, as it did for the toy bin above, so an unmoved bin means
    // that the tap was ignored.
    scene.test.RunFor(0.2);
    EXPECT_EQ(game->counter, 2);
    EXPECT_EQ(fruit.transform().position(), Vector3(-3, 0, 10)) << "after the last item taps do nothing";
}

// ---- ClassifyingFruits --------------------------------------------------------------

class ClassifyingFruitsTest : public ::testing::Test {
protected:
    // Items start at (0, -4, 10), six units below the centre. The second of run time at the end
    // lets the first one arrive, so each test begins with an item waiting at the centre.
    void SetUp() override {
        SceneObject& holder = scene.Inactive("Game");
        game = holder.AddComponent<ClassifyingFruits>();
        fruit = &scene.Box("Fruit", {-3, 0, 10});
        red = &scene.Box("Red", {3, 0, 10});
        SceneObject& pile = scene.Object("Pile");
        for (const char* name : {"RedFruit", "YellowFruit"}) {
            SceneObject& item = scene.Object(name, &pile);
            item.transform().SetPosition({0, -4, 10});
            item.SetActive(false);
        }
        game->stockPile = &pile;
        game->center = &scene.Object("Center");
        game->center->transform().SetPosition({0, 2, 10});
        holder.SetActive(true);
        scene.test.RunFor(1);
    }
    // A bin's collider is off while it animates, so this tells whether a tap was taken and when
    // the bin can be tapped again.
    bool ColliderOn(SceneObject& bin) { return bin.GetComponent<BoxCollider>()->enabled; }

    ToolkitScene scene;
    ClassifyingFruits* game = nullptr;
    SceneObject* fruit = nullptr;
    SceneObject* red = nullptr;
};

TEST_F(ClassifyingFruitsTest, ThePresentedItemGoesToTheCentrePulsesAndIsSortedIntoItsBin) {
    // Either item may be presented first. The check stops the test on null, since the next line
    // dereferences the pointer.
    ASSERT_TRUE(game->currentFocused);
    SceneObject& first = *game->currentFocused;
    EXPECT_TRUE(first.activeSelf());
    EXPECT_LE(glm::distance(first.transform().position(), Vector3(0, 2, 10)), 0.1f);
    EXPECT_GT(first.transform().localScale().x, 1.05f) << "it pulses";

    scene.TapNothing();
    EXPECT_EQ(game->stocks.size(), 2u);
    // Only the yellow item can be wrong for this bin: "RedFruit" contains both "Red" and "Fruit".
    if (first.name == "YellowFruit") {
        scene.TapOn(*red);
        EXPECT_FALSE(ColliderOn(*red)) << "a wrong bin shrinks with its collider off";
        // The collider is off during the shrink, so a second tap has nothing to hit. The bin is
        // back within the second that follows.
        scene.TapOn(*red);
        scene.test.RunFor(1);
        EXPECT_TRUE(ColliderOn(*red));
        EXPECT_EQ(game->stocks.size(), 2u);
    }
    // Both names contain "Fruit", so this bin is right whichever item came first.
    scene.TapOn(*fruit);
    EXPECT_FALSE(ColliderOn(*fruit)) << "the right bin bumps";
    scene.test.RunFor(1);
    EXPECT_FALSE(first.activeSelf()) << "shrunk into the bin";
    ASSERT_EQ(game->stocks.size(), 1u);
    // The remaining item is presented without another tap.
    EXPECT_EQ(game->currentFocused, game->stocks.front());
    EXPECT_TRUE(game->currentFocused->activeSelf());
    EXPECT_TRUE(ColliderOn(*fruit));
}

TEST_F(ClassifyingFruitsTest, TapsWhileAnItemTravelsAndAfterTheLastDoNothing) {
    // The list follows the pile's child order here, so red comes before yellow. The pointers are
    // taken now because sorting shortens the list.
    SceneObject* redFruit = game->stocks[0].get();
    SceneObject* yellowFruit = game->stocks[1].get();
    // If yellow came first it is sorted away, so both orders go on with red at the centre.
    if (game->currentFocused == yellowFruit) {
        scene.TapOn(*fruit);
        scene.test.RunFor(1);
    }
    ASSERT_EQ(game->currentFocused, redFruit);
    scene.TapOn(*fruit);
    scene.TapOn(*red);  // also its bin by name, while the item still travels
    EXPECT_TRUE(ColliderOn(*red)) << "ignored";
    ASSERT_TRUE(scene.test.RunUntil([&] { return !redFruit->activeSelf(); }, 2));
    // Yellow is still left only if red was presented first. Otherwise the list is already empty.
    if (game->stocks.size() == 1) {
        ASSERT_EQ(game->currentFocused, yellowFruit);
        // The bin must have its collider back, or the tap below would miss it.
        ASSERT_TRUE(scene.test.RunUntil([&] { return ColliderOn(*fruit); }, 2)) << "the bin's bump is over";
        scene.TapOn(*fruit);  // while the item still comes to the centre
        // Confirms that yellow was still on its way when tapped, so the early tap is really what
        // is being tested.
        ASSERT_GT(glm::distance(yellowFruit->transform().position(), Vector3(0, 2, 10)), 0.5f);
        scene.test.RunFor(1);
        EXPECT_FALSE(yellowFruit->activeSelf()) << "it went to its bin all the same";
    }
    EXPECT_TRUE(game->stocks.empty());
    scene.TapOn(*fruit);
    // An accepted tap would have switched the collider off, as it does for a right or a wrong bin.
    EXPECT_TRUE(ColliderOn(*fruit)) << "a finished game ignores taps";
}

}  // namespace
