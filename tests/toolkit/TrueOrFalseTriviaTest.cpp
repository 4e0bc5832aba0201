/*
 * Plays a true-or-false quiz through its authored scene by clicking buttons and reading labels.
 * LoadQuiz assembles the scene document from the small Json builders, so a click reaches the game
 * component through the button's onClick calls. The number in a statement carries its answer, even
 * for true, which lets the fixture choose the right button from the label text alone. Each test
 * loads the quiz and runs one frame before its first click or call, and the last one calls the
 * component directly because only the order of questions matters there.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ToolkitScene.h"
#include "platform/engine/Random.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiDocument.h"
#include "toolkit/TrueOrFalseTriviaGame.h"

using namespace engine;
using namespace uitest;

namespace {

// The argument key is left out only for null. A plain false is not null, so Call("AssessAnswer",
// false) still passes its argument.
Json Call(const char* operation, Json argument = nullptr) {
    Json call = {{"target", {{"ref", "Quiz"}, {"component", "TrueOrFalseTriviaGame"}}}, {"operation", operation}};
    if (!argument.is_null()) call["argument"] = std::move(argument);
    return call;
}
Json ButtonAt(const char* id, Json position, Json calls) {
    return Node(id, {Centred({100, 50}, std::move(position)), Part("Image"), Part("Button", {{"onClick", std::move(calls)}})});
}
Json Label(const char* id) { return Node(id, {Centred({100, 20}), Part("Text")}); }
// One click makes both calls in this order: the side chosen goes to AssessAnswer, then the button
// itself goes to ButtonToggle as a reference to this same node.
Json Answer(const char* id, bool value, int x) {
    return ButtonAt(id, {x, 0}, {Call("AssessAnswer", value), Call("ButtonToggle", {{"ref", id}, {"component", "Button"}})});
}
Json Ref(const char* id) { return {{"ref", id}}; }

// The quiz of the given questions (statement i is true when i is even), its
// panels and buttons on one canvas, as an experience authors it.
void LoadQuiz(int questions, bool withClips) {
    // An explicit array keeps a quiz of 0 questions a list; a default Json would stay null.
    Json items = Json::array();
    for (int i = 0; i < questions; ++i)
        items.push_back({{"question", "Statement " + std::to_string(i)},
                         {"isTrue", i % 2 == 0},
                         {"explanation", "Because " + std::to_string(i)}});
    // Each label node has the name of the component field that refers to it. A new label therefore
    // needs its name in this list and a Label node of the same name in the tree below.
    Json labels = Json::object();
    for (const char* field : {"itemNumberLabel", "scoreLabel", "questionLabel", "correctAnswerLabel", "explanationLabel",
                              "finalScoreLabel"})
        labels[field] = Ref(field);
    Json game = {{"canvas", Ref("Quiz")},         {"startPanel", Ref("Start")},       {"itemPanel", Ref("Items")},
                 {"finalScorePanel", Ref("Final")}, {"nextButton", Ref("Next")},       {"items", items}};
    game.update(labels);
    Load({CanvasObject("Quiz", 0,
                       {Node("Start", {Stretched()}, {ButtonAt("Begin", {0, 300}, {Call("StartGame")})}),
                        Node("Items", {Stretched()},
                             {Label("itemNumberLabel"), Label("scoreLabel"), Label("questionLabel"),
                              Label("correctAnswerLabel"), Label("explanationLabel"),
                              Node("Answers", {Stretched(), Part("CanvasGroup")},
                                   {Answer("True", true, -150), Answer("False", false, 150)}),
                              ButtonAt("Next", {0, -300}, {Call("PrepareNextQuestion")})}),
                        Node("Final", {Stretched()}, {Label("finalScoreLabel")})},
                       {Part("TrueOrFalseTriviaGame", game)})});
    FindObject("Next")->SetActive(false);  // authored hidden until an answer
    // The clip name repeats the question, for example "why Statement 2", so a test can tell from
    // the channel which explanation plays. Five seconds outlast the few frames a test runs, so a
    // clip that stops was stopped by the game and did not run out.
    if (withClips) {
        auto& quiz = Get<TrueOrFalseTriviaGame>("Quiz");
        for (auto& item : quiz.items) item.explanationClip = ToolkitScene::Clip("why " + item.question, 5);
    }
}

std::string TextOf(const char* label) { return Get<Text>(label).text; }
// FindObject passes over inactive objects, so hidden and absent look the same here. A misspelt
// name would also count as hidden.
bool Shows(const char* object) { return FindObject(object) != nullptr; }

class TriviaTest : public ::testing::Test {
protected:
    // Looks the component up on each call, because the order test destroys the quiz and loads
    // another.
    TrueOrFalseTriviaGame& Quiz() { return Get<TrueOrFalseTriviaGame>("Quiz"); }
    /// The number in the statement shown.
    int StatementShown() { return TextOf("questionLabel").back() - '0'; }
    // Statement 3 is false, so Answer(true) clicks "False" and Answer(false) clicks "True".
    // StatementShown reads just the last digit, so numbers must stay below 10 to be told apart. In
    // the tests this method hides the Json builder of the same name. A failed assertion here
    // leaves this helper but does not end the calling test.
    void Answer(bool right) {
        const bool isTrue = StatementShown() % 2 == 0;
        ASSERT_TRUE(scene.test.ClickObject(isTrue == right ? "True" : "False"));
    }
    ToolkitScene scene;
};

TEST_F(TriviaTest, ARoundRunsFromTheStartPanelThroughEveryQuestionOnceToTheFinalScore) {
    LoadQuiz(4, false);
    scene.test.RunFrames(1);
    EXPECT_EQ(Get<Canvas>("Quiz").worldCamera.get(), scene.camera);
    EXPECT_TRUE(Shows("Start"));
    EXPECT_FALSE(Shows("Items"));
    EXPECT_FALSE(Shows("Final"));

    ASSERT_TRUE(scene.test.ClickObject("Begin"));
    EXPECT_FALSE(Shows("Start"));
    EXPECT_TRUE(Shows("Items"));
    EXPECT_EQ(TextOf("scoreLabel"), "Score: 0/4");
    // The reference is taken while the panel is active and read again at the end, when Items is
    // hidden.
    const CanvasGroup& row = Get<CanvasGroup>("Answers");
    std::set<int> asked;
    for (int number = 1; number <= 4; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(TextOf("itemNumberLabel"), "#" + std::to_string(number)) << "numbers count from 1";
        // With position 0, rfind can match only at the start, so this checks the prefix and leaves
        // the number open.
        EXPECT_EQ(TextOf("questionLabel").rfind("True or False:\nStatement ", 0), 0u);
        EXPECT_TRUE(asked.insert(StatementShown()).second) << "each question once";
        EXPECT_EQ(TextOf("correctAnswerLabel"), "");
        Answer(true);
        EXPECT_EQ(TextOf("correctAnswerLabel"), R"(<color="green">Correct!</color>)");
        EXPECT_EQ(TextOf("explanationLabel"), "Because " + std::to_string(StatementShown()));
        EXPECT_EQ(TextOf("scoreLabel"), "Score: " + std::to_string(number) + "/4");
        ASSERT_TRUE(scene.test.ClickObject("Next"));
    }
    EXPECT_FALSE(Shows("Items"));
    EXPECT_TRUE(Shows("Final"));
    EXPECT_EQ(TextOf("finalScoreLabel"), "Your Score:\n4/4");
    EXPECT_FALSE(row.interactable) << "the row stays locked after the last question";
}

TEST_F(TriviaTest, AWrongAnswerKeepsTheScoreAndTheRowStaysLockedUntilTheNextQuestion) {
    LoadQuiz(3, true);
    scene.test.RunFrames(1);
    ASSERT_TRUE(scene.test.ClickObject("Begin"));
    EXPECT_FALSE(Shows("Next"));
    Answer(false);
    EXPECT_EQ(TextOf("correctAnswerLabel"), R"(<color="red">Incorrect!</color>)");
    EXPECT_EQ(TextOf("scoreLabel"), "Score: 0/3");
    EXPECT_FALSE(TextOf("explanationLabel").empty());
    EXPECT_TRUE(Shows("Next"));
    EXPECT_EQ(scene.MainClipName(), "why Statement " + std::to_string(StatementShown()));
    EXPECT_EQ(Get<Button>("False").colors.disabledColor, Color::White());

    // ClickObject must report true even on a locked row, since Answer asserts it. The lock shows
    // only in the unchanged verdict and score.
    Answer(true);  // the other button of the locked row
    EXPECT_EQ(TextOf("correctAnswerLabel"), R"(<color="red">Incorrect!</color>)");
    EXPECT_EQ(Quiz().score, 0);

    ASSERT_TRUE(scene.test.ClickObject("Next"));
    EXPECT_FALSE(scene.MainPlays()) << "moving on stops the spoken explanation";
    EXPECT_TRUE(Get<CanvasGroup>("Answers").interactable);
    EXPECT_NE(Get<Button>("False").colors.disabledColor, Color::White()) << "its disabled colour is back";
    EXPECT_FALSE(Shows("Next"));
    Answer(true);
    EXPECT_EQ(TextOf("scoreLabel"), "Score: 1/3");
}

TEST_F(TriviaTest, WithoutAnExplanationClipMovingOnLeavesTheNarrationPlaying) {
    LoadQuiz(2, false);
    scene.test.RunFrames(1);
    ASSERT_TRUE(scene.test.ClickObject("Begin"));
    Answer(true);
    // This sound starts after the answer and does not belong to the question, so Next must not
    // stop it, unlike the explanation clip in the test above.
    scene.sound->IdentifySound(true, std::vector{ToolkitScene::Clip("page narration", 5)});
    ASSERT_TRUE(scene.test.ClickObject("Next"));
    EXPECT_EQ(scene.MainClipName(), "page narration");
    EXPECT_TRUE(scene.MainPlays());
}

TEST_F(TriviaTest, TheOrderIsRandomPerVisit) {
    std::set<std::vector<int>> orders;
    // Fixed seeds make the outcome repeatable. Three questions have six possible orders, and two
    // different ones among the six rounds are enough to pass.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        LoadQuiz(3, false);
        scene.test.RunFrames(1);
        // Seeding comes right before StartGame, so that loading and the first frame cannot use up
        // numbers from the seeded sequence.
        Random::InitState(seed);
        Quiz().StartGame();
        std::vector<int> order;
        for (int i = 0; i < 3; ++i) {
            order.push_back(StatementShown());
            Quiz().AssessAnswer(true);
            Quiz().PrepareNextQuestion();
        }
        orders.insert(order);
        // The old quiz has to be gone before the next pass loads another object named "Quiz", or
        // lookups by name could reach the wrong one. The extra frame lets the removal take effect.
        Destroy(FindObject("Quiz"));
        scene.test.RunFrames(1);
    }
    EXPECT_GT(orders.size(), 1u);
}

}  // namespace
