/*
 * Runs a quiz from start panel to final score. Start copies the questions into itemList, and
 * StartGame shows the first; after that AssessAnswer and PrepareNextQuestion alternate, the latter
 * removing the finished question until the list is empty. The index of the current question,
 * answered_ and currentItemNumber tie the steps together: the first selects what is judged, the
 * second blocks repeated scoring, and the third also releases the locked answer buttons.
 */
#include "toolkit/TrueOrFalseTriviaGame.h"

#include "core/SoundManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"
#include "toolkit/MainChannel.h"
#include "toolkit/ScreenTap.h"

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool value) {
    if (object) object->SetActive(value);
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

// Uses items rather than itemList, which shrinks as the quiz goes on: two right answers out of
// five read "2/5" throughout.
std::string TrueOrFalseTriviaGame::ScoreOverall() const {
    return std::to_string(score) + "/" + std::to_string(items.size());
}

// The pointer leads into itemList and is invalid once that list is changed.
const TrueOrFalseTriviaGame::TrueOrFalseQuestion* TrueOrFalseTriviaGame::CurrentItem() const {
    const bool shown = currentSelectedItemIndex >= 0 && currentSelectedItemIndex < static_cast<int>(itemList.size());
    return shown ? &itemList[currentSelectedItemIndex] : nullptr;
}

void TrueOrFalseTriviaGame::Start() {
    // Questions are removed from this copy, so the full set remains for the total.
    itemList = items;
    if (canvas) canvas->worldCamera = ScreenTap::MainOrFirstCamera();
    SetActive(startPanel, true);
    SetActive(itemPanel, false);
    SetActive(finalScorePanel, false);
}

void TrueOrFalseTriviaGame::StartGame() {
    SetActive(startPanel, false);
    SetActive(itemPanel, true);
    ClearVerdict();
    SetText(scoreLabel, "Score: " + ScoreOverall());
    SetText(itemNumberLabel, "#" + std::to_string(currentItemNumber));
    // A quiz without questions goes straight to its (empty) score.
    if (itemList.empty()) return ShowFinalScore();
    ShowQuestion();
}

// Expects a non-empty itemList, which StartGame and PrepareNextQuestion check before calling;
// drawn questions stay in the list until PrepareNextQuestion erases them.
void TrueOrFalseTriviaGame::ShowQuestion() {
    currentSelectedItemIndex = engine::Random::Range(0, static_cast<int>(itemList.size()));
    answered_ = false;
    if (const TrueOrFalseQuestion* item = CurrentItem()) SetText(questionLabel, "True or False:\n" + item->question);
}

void TrueOrFalseTriviaGame::AssessAnswer(bool answer) {
    const TrueOrFalseQuestion* item = CurrentItem();
    // A second press on the same question would otherwise score again.
    if (!item || answered_) return;
    answered_ = true;
    // Answering false to a false statement is correct too.
    if (answer == item->isTrue) {
        SetText(correctAnswerLabel, R"(<color="green">Correct!</color>)");
        ++score;
        SetText(scoreLabel, "Score: " + ScoreOverall());
    } else {
        SetText(correctAnswerLabel, R"(<color="red">Incorrect!</color>)");
    }
    SetText(explanationLabel, item->explanation);
    PlayExplanationClip();
    SetActive(nextButton, true);
}

void TrueOrFalseTriviaGame::PlayExplanationClip() {
    const TrueOrFalseQuestion* item = CurrentItem();
    if (item && item->explanationClip) PlayOnMainChannel(item->explanationClip);
}

void TrueOrFalseTriviaGame::ButtonToggle(engine::Button* button) {
    if (button) StartTask(IE_ButtonToggle(button));
}

// Takes a Ref because the button may be destroyed during the wait, which spans many frames.
engine::FrameTask TrueOrFalseTriviaGame::IE_ButtonToggle(engine::Ref<engine::Button> button) {
    const int question = currentItemNumber;
    engine::Transform* parent = button->transform().parent();
    engine::SceneObject& row = parent ? parent->sceneObject() : button->sceneObject();
    engine::Ref<engine::CanvasGroup> group = row.GetComponent<engine::CanvasGroup>();
    // A group on the parent locks all the answer buttons under it at once, not just the pressed
    // one.
    if (!group) group = row.AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    const engine::Color disabledColor = button->colors.disabledColor;
    // The pressed button now counts as disabled; white keeps it from being drawn in its disabled
    // tint.
    button->colors.disabledColor = engine::Color::White();
    // The number does not advance after the last question, so the row then stays locked behind the
    // hidden item panel.
    co_await engine::While([this, question] { return currentItemNumber == question; });
    if (group) group->interactable = true;
    if (button) button->colors.disabledColor = disabledColor;
}

void TrueOrFalseTriviaGame::PrepareNextQuestion() {
    const TrueOrFalseQuestion* item = CurrentItem();
    if (!item) return;
    // Must come before the erase, which invalidates item. Narration is stopped only if this
    // question had a clip of its own.
    if (item->explanationClip)
        if (engine::AudioSource* main = MainChannel()) main->Stop();
    itemList.erase(itemList.begin() + currentSelectedItemIndex);
    currentSelectedItemIndex = -1;
    // Returns before the number goes up, so a quiz of three shows #1 to #3 and never #4.
    if (itemList.empty()) return ShowFinalScore();
    ++currentItemNumber;
    SetText(itemNumberLabel, "#" + std::to_string(currentItemNumber));
    ClearVerdict();
    ShowQuestion();
    SetActive(nextButton, false);
}

void TrueOrFalseTriviaGame::ShowFinalScore() {
    SetActive(itemPanel, false);
    SetActive(finalScorePanel, true);
    SetText(finalScoreLabel, "Your Score:\n" + ScoreOverall());
}

void TrueOrFalseTriviaGame::ClearVerdict() {
    SetText(explanationLabel, "");
    SetText(correctAnswerLabel, "");
}

void TrueOrFalseTriviaGame::TrueOrFalseQuestion::Describe(engine::TypeBuilder<TrueOrFalseQuestion>& t) {
    PAGELUME_FIELDS(t, question, isTrue, explanation, explanationClip);
}

void TrueOrFalseTriviaGame::Describe(engine::TypeBuilder<TrueOrFalseTriviaGame>& t) {
    PAGELUME_FIELDS(t, canvas, startPanel, itemPanel, finalScorePanel, nextButton, itemNumberLabel, scoreLabel,
                    questionLabel, correctAnswerLabel, explanationLabel, finalScoreLabel, items);
    PAGELUME_OPERATIONS(t, StartGame, AssessAnswer, ButtonToggle, PrepareNextQuestion, ShowQuestion, ShowFinalScore,
                        PlayExplanationClip);
}
