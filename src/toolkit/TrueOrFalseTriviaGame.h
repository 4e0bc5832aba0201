#pragma once
// A true-or-false quiz on a world-space canvas: a start panel, the statements in
// random order each answered once with its verdict, explanation and spoken
// explanation, a running score, and a final score panel.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class Button;
class Canvas;
class SceneObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class TrueOrFalseTriviaGame : public engine::Behaviour {
public:
    /// One statement of the quiz.
    struct TrueOrFalseQuestion {
        std::string question;
        bool isTrue = false;
        /// Shown after the answer.
        std::string explanation;
        /// Optional; played on the narration channel after the answer.
        std::shared_ptr<engine::AudioClip> explanationClip;
        static void Describe(engine::TypeBuilder<TrueOrFalseQuestion>& t);
    };

    // ---- editor-set ------------------------------------------------------------------
    engine::Ref<engine::Canvas> canvas;
    /// Exactly one of the three panels shows at a time.
    engine::Ref<engine::SceneObject> startPanel;
    engine::Ref<engine::SceneObject> itemPanel;
    engine::Ref<engine::SceneObject> finalScorePanel;
    /// Moves on to the next question; shown after an answer.
    engine::Ref<engine::SceneObject> nextButton;
    engine::Ref<engine::Text> itemNumberLabel;
    engine::Ref<engine::Text> scoreLabel;
    engine::Ref<engine::Text> questionLabel;
    engine::Ref<engine::Text> correctAnswerLabel;
    engine::Ref<engine::Text> explanationLabel;
    engine::Ref<engine::Text> finalScoreLabel;
    std::vector<TrueOrFalseQuestion> items;

    // ---- run time --------------------------------------------------------------------
    /// The questions not yet asked.
    std::vector<TrueOrFalseQuestion> itemList;
    int score = 0;
    /// Index in itemList of the question shown (-1 before the first).
    int currentSelectedItemIndex = -1;
    /// The number of the question shown, counting from 1.
    int currentItemNumber = 1;

    /// "score/total", the total being every question of the quiz.
    std::string ScoreOverall() const;

    /// Hides the start panel and shows the first question.
    void StartGame();
    /// Judges an answer once per question: verdict, score, explanation, next button.
    void AssessAnswer(bool answer);
    /// Locks the row of answer buttons until the next question.
    void ButtonToggle(engine::Button* button);
    /// Moves on: the next question, or the final score after the last.
    void PrepareNextQuestion();
    /// Draws the next question at random from those not yet asked.
    void ShowQuestion();
    /// The final score panel.
    void ShowFinalScore();
    /// Speaks the current question's explanation, when it has one.
    void PlayExplanationClip();

    /// Copies the questions, sets the canvas's camera and shows the start panel.
    void Start() override;
    static void Describe(engine::TypeBuilder<TrueOrFalseTriviaGame>& t);

private:
    engine::FrameTask IE_ButtonToggle(engine::Ref<engine::Button> button);
    /// The question shown, or nullptr.
    const TrueOrFalseQuestion* CurrentItem() const;
    void ClearVerdict();
    bool answered_ = false;
};
