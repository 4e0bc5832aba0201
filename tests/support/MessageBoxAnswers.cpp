/*
 * Reads the MessageBoxPanel singleton to decide when a question can be answered, compares its
 * texts, then clicks a button by object name through the test world's input. AnswerQuestion relies
 * on QuestionShown as its wait condition.
 */
#include "support/MessageBoxAnswers.h"

#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/engine/ui/Text.h"
#include "ui/MenuManager.h"
#include "ui/MessageBoxPanel.h"

namespace {

std::string LabelOf(const engine::Ref<engine::Button>& button) {
    return button->transform().GetChild(0)->sceneObject().GetComponent<engine::Text>()->text;
}

}  // namespace

bool QuestionShown() {
    MessageBoxPanel* box = MessageBoxPanel::Instance;
    // A box counts only while its choice is still None and its canvas group takes input, so no
    // click is sent too early.
    return box && MenuManager::Instance->IsOnStack(box) && box->messageChoice == MessageBoxPanel::MessageChoice::None &&
           box->canvasGroup->interactable;
}

void AnswerQuestion(TestWorld& test, const std::string& message, bool yes, const std::string& yesText,
                    const std::string& noText) {
    ASSERT_TRUE(test.RunUntil(QuestionShown, 60)) << "no question came: expected \"" << message << "\"";
    MessageBoxPanel* box = MessageBoxPanel::Instance;
    EXPECT_EQ(box->messageBoxText->text, message);
    EXPECT_EQ(LabelOf(box->yesBtn), yesText);
    EXPECT_EQ(LabelOf(box->noBtn), noText);
    ASSERT_TRUE(test.ClickObject(yes ? "yesBtn" : "noBtn"));
}
