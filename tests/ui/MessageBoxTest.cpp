/*
 * Drives the shared message box the way a caller and a person would: a frame task started on the
 * asker shows a question and suspends, the test steps time past the pop-in, clicks a button by
 * object name, and then checks what the task recorded on resuming. An empty optional stands for a
 * wait that has not ended. Answer, callbacks and label texts live in the box itself, so the tests
 * also check what one question leaves behind for the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "ui/BackgroundPanel.h"
#include "ui/MessageBoxPanel.h"
#include "MenuFixture.h"

using namespace engine;

namespace {

/// What a caller saw when it resumed.
struct Seen {
    bool yes = false;
    bool boxOnStack = true;
};

/// Owns the asking frame tasks.
struct Asker : Behaviour {};

// The texts are taken by value because the coroutine suspends and outlives the call that passed
// them. Seen is a plain pointer to a local of the test, which has to stay alive until the task
// resumes and writes it.
FrameTask Ask(std::string message, std::string yesText, std::string noText, std::optional<Seen>* seen) {
    co_await MessageBoxPanel::ShowAndWaitForResponse(message, nullptr, nullptr, yesText, noText);
    *seen = Seen{MessageBoxPanel::isChoiceYes(), MenuManager::Instance->IsOnStack(MessageBoxPanel::Instance)};
}

FrameTask AskToDelete(std::vector<std::string>* calls) {
    co_await MessageBoxPanel::ShowAndWaitForResponse(
        "Are you sure you want to delete this book?", [calls] { calls->push_back("yes"); },
        [calls] { calls->push_back("no"); });
}

/// The quit question exactly as the application's core asks it.
FrameTask ConfirmQuit() {
    co_await MessageBoxPanel::ShowAndWaitForResponse("Are you sure want to quit?");
    if (MessageBoxPanel::isChoiceYes()) Application::Quit();
}

class MessageBoxTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        StartMenus();
        // The asker comes after the menus, since a task started on it shows the box at once.
        asker = CreateObject("Asker").AddComponent<Asker>();
    }
    void AskAndPopIn(std::optional<Seen>& seen, std::string yes = "Yes", std::string no = "No") {
        asker->StartTask(Ask("Update Book?", yes, no, &seen));
        // Half a second is longer than the pop-in of a third of a second, so the buttons accept
        // clicks when this returns.
        test.RunFor(0.5);
    }
    static std::string Label(std::string_view button) {
        return FindObject(button)->transform().GetChild(0)->sceneObject().GetComponent<Text>()->text;
    }
    static float BoxScale() { return MessageBoxPanel::Instance->messageBox->transform().localScale().x; }
    Asker* asker = nullptr;
};

TEST_F(MessageBoxTest, TheAnswerIsReadAfterTheBoxHasClosed) {
    std::optional<Seen> seen;
    AskAndPopIn(seen);
    EXPECT_EQ(MessageBoxPanel::Instance->messageBoxText->text, "Update Book?");
    EXPECT_FALSE(seen);
    ASSERT_TRUE(test.ClickObject("yesBtn"));
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->yes);
    EXPECT_FALSE(seen->boxOnStack) << "closed before the caller resumes";
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"BackgroundPanel"}));
    EXPECT_EQ(BoxScale(), 0);
    EXPECT_TRUE(MessageBoxPanel::isChoiceYes()) << "kept until the next question";
    EXPECT_TRUE(test.log().Lines().empty());
}

TEST_F(MessageBoxTest, ForcedCloseOrBackKeyEndTheWaitWithoutAnAnswer) {
    const std::vector<std::pair<const char*, std::function<void()>>> endings{
        {"forced close", [] { MessageBoxPanel::ForceClose(); }},
        {"back key", [this] { test.PressBack(); }},
    };
    // Both endings act on the same box, so the second round also shows that the first left it
    // ready to ask again.
    for (const auto& [what, end] : endings) {
        std::optional<Seen> seen;
        AskAndPopIn(seen);
        end();
        // Gives the suspended task a frame to resume before its record is read.
        test.RunFrames(1);
        ASSERT_TRUE(seen) << what;
        EXPECT_FALSE(seen->yes) << what;
        EXPECT_FALSE(seen->boxOnStack) << what;
        EXPECT_EQ(StackNames(), (std::vector<std::string>{"BackgroundPanel"})) << what;
        EXPECT_EQ(BoxScale(), 0) << what << ": the next question pops in from nothing again";
    }
    MessageBoxPanel::ForceClose();  // no question open: nothing happens
    EXPECT_TRUE(test.log().Lines().empty());
}

TEST_F(MessageBoxTest, TheLabelsTakeEachQuestionsTexts) {
    std::optional<Seen> first, second;
    // A custom text goes first, so that finding "No" later proves the label was rewritten and not
    // merely left at its default.
    AskAndPopIn(first, "Yes", "Quit");
    EXPECT_EQ(Label("noBtn"), "Quit");
    ASSERT_TRUE(test.ClickObject("noBtn"));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->yes);
    AskAndPopIn(second);
    EXPECT_EQ(Label("yesBtn"), "Yes");
    EXPECT_EQ(Label("noBtn"), "No");
    EXPECT_FALSE(MessageBoxPanel::isChoiceYes()) << "the choice is reset for the new question";
}

TEST_F(MessageBoxTest, TheBoxPopsInWithinAThirdOfASecond) {
    std::optional<Seen> seen;
    asker->StartTask(Ask("Cancel Download?", "Yes", "No", &seen));
    EXPECT_EQ(BoxScale(), 0) << "made at scale 0";
    test.RunFrames(2);
    ASSERT_TRUE(test.ClickObject("yesBtn"));  // while popping in the buttons do nothing
    // ClickObject reports true even though the button does nothing yet, so the empty record is the
    // proof that the click was ignored.
    EXPECT_FALSE(seen);
    const float growing = BoxScale();
    EXPECT_GT(growing, 0);
    EXPECT_LT(growing, 1);
    // At 60 frames a second the pop-in takes 20 frames. Four are counted as already spent on the
    // two frames and the click above, which leaves 16 to run.
    test.RunFor(1.0 / 3.0 - 4.0 / 60.0);
    EXPECT_NEAR(BoxScale(), 1, 1e-5) << "a third of a second after the question";
    test.RunFrames(1);
    EXPECT_EQ(BoxScale(), 1);
    EXPECT_TRUE(MessageBoxPanel::Instance->canvasGroup->interactable);
    ASSERT_TRUE(test.ClickObject("yesBtn"));
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->yes);
}

TEST_F(MessageBoxTest, OneAnswerEndsTwoWaits) {
    std::optional<Seen> first, second;
    // No frame runs between the two questions, so the second arrives while the first is still
    // waiting.
    asker->StartTask(Ask("Whoopsies!\nRetry?", "Yes", "No", &first));
    AskAndPopIn(second);
    EXPECT_EQ(MessageBoxPanel::Instance->messageBoxText->text, "Update Book?") << "the second question replaces the first";
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"BackgroundPanel", "MessageBoxPanel", "MessageBoxPanel"}));
    ASSERT_TRUE(test.ClickObject("yesBtn"));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->yes && second->yes);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"BackgroundPanel"}));
    EXPECT_TRUE(test.log().Lines().empty());
}

TEST_F(MessageBoxTest, TheBoxBlocksWhatLiesUnderIt) {
    int clicks = 0;
    auto* under = BackgroundPanel::Instance->sceneObject().AddComponent<Button>();
    under->onClick.AddListener([&] { ++clicks; });
    BackgroundPanel::Instance->sceneObject().AddComponent<Image>();
    // This click proves the button can be hit at this point; without it an unchanged count later
    // would say nothing about the blocker.
    test.Click({50, 50});
    EXPECT_EQ(clicks, 1);
    std::optional<Seen> seen;
    AskAndPopIn(seen);
    test.Click({50, 50});
    EXPECT_EQ(clicks, 1) << "the box's blocker takes the click";
    EXPECT_FALSE(seen);
}

TEST_F(MessageBoxTest, TheQuitQuestionQuitsOnYesOnly) {
    // No comes first, so that the false expectation is checked before anything has requested a
    // quit.
    const std::vector<std::pair<const char*, bool>> answers{{"noBtn", false}, {"yesBtn", true}};
    for (const auto& [button, quits] : answers) {
        asker->StartTask(ConfirmQuit());
        test.RunFor(0.5);
        EXPECT_EQ(MessageBoxPanel::Instance->messageBoxText->text, "Are you sure want to quit?");
        ASSERT_TRUE(test.ClickObject(button));
        EXPECT_EQ(test.world().quitRequested(), quits) << button;
    }
}

TEST_F(MessageBoxTest, TheCallbacksRunOnTheirButtonOnly) {
    std::vector<std::string> calls;
    asker->StartTask(AskToDelete(&calls));
    test.RunFor(0.5);
    ASSERT_TRUE(test.ClickObject("noBtn"));
    EXPECT_EQ(calls, (std::vector<std::string>{"no"}));
    EXPECT_EQ(MessageBoxPanel::Instance->onYes, nullptr) << "cleared when the box closes";
}

}  // namespace
