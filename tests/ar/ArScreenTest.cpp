// The AR screen: the reminder before scanning, the pulsing info button and the
// instruction box, and the two questions.
#include <gtest/gtest.h>

#include "ArFixture.h"
#include "ar/ARPanel.h"
#include "ar/PreARPanel.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/tracking/scene/TrackingSystem.h"
#include "support/MessageBoxAnswers.h"
#include "ui/BookInfoView.h"
#include "ui/MenuManager.h"

namespace {

// ArFixture comes first among the bases, so the world is ready before SetUp and still there in
// TearDown. The reminder switch is static and is reset on both sides, so that a test that turns it
// on cannot change what the next one sees.
class ArScreenTest : public ArFixture, public ::testing::Test {
protected:
    void SetUp() override { PreARPanel::isReminderToggleOn = false; }
    void TearDown() override { PreARPanel::isReminderToggleOn = false; }
    // Asks the camera device, not the screen, so it tells whether scanning really runs behind a
    // panel.
    static bool Scanning() { return engine::World::Current().System<tracking::TrackingSystem>().Camera().IsStarted(); }
    static float Alpha() { return ARPanel::Instance->expInstructBtn->GetComponent<engine::Image>()->color.a; }
    // Dereferencing the pointer makes typeid give the type of the actual panel on top of the
    // stack, not of the pointer's declared class.
    static std::string Top() { return MenuManager::TypeName(typeid(*MenuManager::Instance->top())); }
    // Opens the AR screen and puts the reminder away.
    void OpenScanning() {
        ARPanel::Show();
        test.RunFrames(1);
        // With the reminder switched off there is no OK button to tap, so the tap depends on the
        // panel being open.
        if (PreARPanel::IsReminderPanelOpen()) {
            ASSERT_TRUE(test.TapObject("okBtn"));
        }
        ASSERT_TRUE(test.RunUntil(&Scanning, 2));
        test.RunFrames(1);
    }
};

// Follows one user through both paths: first the reminder blocks scanning until OK, then, with the
// toggle set, a second opening needs no tap.
TEST_F(ArScreenTest, TheReminderComesFirstAndScanningStartsOnItsOK) {
    BookInfoView::currentBookID = kBook;
    ARPanel::Show();
    test.RunFrames(2);
    EXPECT_EQ(Top(), "PreARPanel");
    EXPECT_TRUE(PreARPanel::IsReminderPanelOpen());
    EXPECT_EQ(ARPanel::Instance->canvasGroup->alpha, 0) << "present but not seen";
    EXPECT_FALSE(Scanning());
    test.PressBack();
    test.RunFrames(3);
    EXPECT_EQ(Top(), "PreARPanel") << "the back key does nothing on the reminder";

    // Must be tapped before OK, which closes the panel that holds it.
    ASSERT_TRUE(test.TapObject("reminderToggle"));  // don't show this again
    ASSERT_TRUE(test.TapObject("okBtn"));
    ASSERT_TRUE(test.RunUntil(&Scanning, 2));
    test.RunFrames(1);
    EXPECT_EQ(Top(), "ARPanel");
    EXPECT_EQ(ARPanel::Instance->canvasGroup->alpha, 1);
    EXPECT_TRUE(PreARPanel::isReminderToggleOn);

    ARPanel::Hide();
    // Gives the closed screen a frame before it is opened anew.
    test.RunFrames(1);
    ARPanel::Show();
    ASSERT_TRUE(test.RunUntil(&Scanning, 2)) << "with the reminder switched off, straight on to scanning";
}

// The alpha shows how many pulses run. A single one takes it from 1 to 0.875 in the first second
// and to 0.75 in the second; two at once would already reach 0.75 at the first check.
TEST_F(ArScreenTest, TheInfoButtonPulsesOnceAtATimeAndStopsWhenTheBoxOpens) {
    OpenScanning();
    ARPanel& panel = *ARPanel::Instance;
    panel.ShowExpInfoButton(true);
    panel.ShowExpInfoButton(true);
    test.RunFor(1.0);
    EXPECT_NEAR(Alpha(), 1 - 0.125f, 0.01f) << "one pulse: an eighth of the alpha a second";

    // Hidden and shown again while that pulse still finishes: still one pulse.
    panel.ShowExpInfoButton(false);
    panel.ShowExpInfoButton(false);  // hiding a hidden button changes nothing
    panel.ShowExpInfoButton(true);
    test.RunFor(1.0);
    EXPECT_NEAR(Alpha(), 1 - 0.25f, 0.01f);

    panel.ShowExpInfoBox(true);
    EXPECT_TRUE(panel.expInstructBox->activeSelf());
    EXPECT_FALSE(panel.expInstructBtn->activeSelf());
    // The pulse goes on while its button is inactive. At an eighth a second, ten seconds allow
    // 1.25 of alpha change, within which it must be back at 1 for the exact comparison below.
    test.RunFor(10.0);  // the pulse ends once it is back to full opacity
    panel.ShowExpInfoBox(false);
    EXPECT_TRUE(panel.expInstructBtn->activeSelf());
    EXPECT_EQ(Alpha(), 1);
    test.RunFor(1.0);
    EXPECT_EQ(Alpha(), 1) << "closing the box shows the button without a pulse";
}

TEST_F(ArScreenTest, HomeAndBackAskBeforeReturningToTheBookView) {
    BookInfoView::currentBookID = kBook;
    OpenScanning();
    // No is answered for both ways in before Yes is tried, because Yes closes the screen and ends
    // scanning.
    for (bool viaBack : {false, true}) {
        if (viaBack)
            test.PressBack();
        else
            ASSERT_TRUE(test.TapObject("homeBtn"));
        AnswerQuestion(test, "Do you want to return to shelf menu?", false, "Yes", "No");
        test.RunFrames(2);
        EXPECT_EQ(Top(), "ARPanel") << "No leaves everything as it was";
        EXPECT_TRUE(Scanning());
    }
    test.PressBack();
    AnswerQuestion(test, "Do you want to return to shelf menu?", true, "Yes", "No");
    test.RunFrames(2);
    EXPECT_EQ(ARPanel::Instance, nullptr);
    EXPECT_FALSE(Scanning());
}

TEST_F(ArScreenTest, TheRedownloadQuestionHasItsLineBreakAndNoKeepsScanning) {
    OpenScanning();
    // Switched on by hand, as no download has failed in this test.
    ARPanel::Instance->redownloadBtn->SetActive(true);
    ASSERT_TRUE(test.TapObject("redownloadBtn"));
    // The expected text has a space before the line break as well.
    AnswerQuestion(test, "Return to book view and \nre-download this experience?", false, "Yes", "No");
    test.RunFrames(2);
    EXPECT_EQ(Top(), "ARPanel");
    EXPECT_TRUE(Scanning());
}

}  // namespace
