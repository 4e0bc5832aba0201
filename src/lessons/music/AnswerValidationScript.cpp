/*
 * Judges the toggles by their labels alone, whatever the user had switched on.
 */
#include "lessons/music/AnswerValidationScript.h"

#include "core/CaseFolding.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

void AnswerValidationScript::ValidateAnswer() {
    for (const auto& toggle : toggles) {
        if (!toggle) continue;
        // A toggle without a label has no answer to match.
        auto* label = toggle->sceneObject().GetComponentInChildren<engine::Text>();
        // Only the label is folded, so "Do" matches a CorrectAnswer of "DO" but not one of "Do".
        const bool correct = label && CaseFolding::AsciiUpper(label->text) == CorrectAnswer;
        toggle->SetIsOn(correct);
        if (label) label->color = correct ? engine::Color::Green() : engine::Color::Red();
    }
}
