#pragma once
// A question with answer toggles: checking marks the toggle whose label is the
// correct answer on and green, every other one off and red.
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/Toggle.h"

class AnswerValidationScript final : public engine::Behaviour {
public:
    /// The answers, each labelled by a text under it.
    std::vector<engine::Ref<engine::Toggle>> toggles;
    /// The correct answer in upper case; labels are compared upper-cased.
    std::string CorrectAnswer;

    void ValidateAnswer();
    static void Describe(engine::TypeBuilder<AnswerValidationScript>& t) {
        PAGELUME_FIELDS(t, toggles, CorrectAnswer);
        PAGELUME_OPERATIONS(t, ValidateAnswer);
    }
};
