#pragma once
// Answering the app's message box in tests: whether a question is up, and
// answering one after checking its texts.
#include <string>

#include "support/TestWorld.h"

/// Whether the message box is up with a question not yet answered.
bool QuestionShown();
/// Waits for the question to pop in, checks its text and answer labels, then
/// clicks the yes or the no button.
void AnswerQuestion(TestWorld& test, const std::string& message, bool yes, const std::string& yesText,
                    const std::string& noText);
