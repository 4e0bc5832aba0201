/*
 * Asks a question in a single shared box and lets a frame task wait for the answer. Show opens the
 * screen, resets the state of the previous question and starts the pop-in. A button then records
 * the choice, or a forced close sets its flag, and the next poll of keepWaiting sees either one
 * and hides the box. Hide clears the callbacks but leaves messageChoice alone, which is why the
 * answer can be read after the wait.
 */
#include "ui/MessageBoxPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"

namespace {

/// Equal within the float tolerance of the animation.
bool Approximately(float a, float b) {
    // The tolerance grows with the values: comparing 3 with 3 allows a difference of about
    // 0.000003. Against 0 only the tiny floor counts, so a shrinking box must practically reach 0.
    return std::abs(a - b) <
           std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

engine::Text* LabelOf(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.alive();
    if (!b || b->transform().childCount() == 0) return nullptr;
    return b->transform().GetChild(0)->sceneObject().GetComponent<engine::Text>();
}

}  // namespace

void MessageBoxPanel::Describe(engine::TypeBuilder<MessageBoxPanel>& t) {
    t.Base<Menu<>>();
    PAGELUME_FIELDS(t, messageBox, messageBoxText, yesBtn, noBtn);
    PAGELUME_OPERATIONS(t, OnYesClicked, OnNoClicked);
}

// More than a query: the poll that ends the wait also closes the box, so the waiting task resumes
// with the box already hidden.
bool MessageBoxPanel::DisplayMessageBox::keepWaiting() const {
    MessageBoxPanel* box = LiveInstance();
    if (!box) return false;  // no box to answer: the caller goes on as after a forced close
    if (box->messageChoice == MessageChoice::None && !box->forceClosed) return true;
    // The back key may already have closed it; a box pushed twice is closed once per wait.
    if (MenuManager::Instance && MenuManager::Instance->IsOnStack(box)) Hide();
    return false;
}

MessageBoxPanel::DisplayMessageBox MessageBoxPanel::ShowAndWaitForResponse(std::string message,
                                                                           std::function<void()> onYesClicked,
                                                                           std::function<void()> onNoClicked,
                                                                           std::string yesText, std::string noText) {
    // Show comes first because it may create the box on which the callbacks and labels are then
    // set.
    Show(std::move(message));
    if (MessageBoxPanel* box = LiveInstance()) {
        box->onYes = std::move(onYesClicked);
        box->onNo = std::move(onNoClicked);
        box->SetYesBtnText(yesText);
        box->SetNoBtnText(noText);
    }
    return DisplayMessageBox{};
}

void MessageBoxPanel::Show(std::string message) {
    Open();
    MessageBoxPanel* box = LiveInstance();
    if (!box) return;
    if (engine::CanvasGroup* group = box->canvasGroup.alive()) group->blocksRaycasts = true;
    box->forceClosed = false;
    if (engine::Text* label = box->messageBoxText.alive()) label->text = std::move(message);
    // Without this reset the answer to the previous question would end the new wait at its first
    // poll.
    box->messageChoice = MessageChoice::None;
    // An earlier animation must stop first, or two tasks would scale the same box in the same
    // frames.
    box->visibilityTask_.Stop();
    box->visibilityTask_ = box->StartTask(box->ToggleVisibilityAnimation(true));
}

void MessageBoxPanel::Hide() {
    if (MessageBoxPanel* box = LiveInstance()) {
        box->onYes = nullptr;
        box->onNo = nullptr;
        box->visibilityTask_.Stop();  // a pop-in still running would grow the closed box again
        box->SetBoxScale(0);
    }
    // The stack accepts this only while the box is on top; otherwise it logs an error and the box
    // stays open.
    Close();
}

void MessageBoxPanel::ForceClose() {
    if (MessageBoxPanel* box = LiveInstance()) box->forceClosed = true;
}

// Uses Instance and not LiveInstance, so a box that was just closed and is being destroyed can
// still give its answer. Once it is gone the result is false.
bool MessageBoxPanel::isChoiceYes() { return Instance && Instance->messageChoice == MessageChoice::Yes; }

void MessageBoxPanel::OnYesClicked() {
    messageChoice = MessageChoice::Yes;
    // The choice is stored before the call so that the callback can read it. The callback runs
    // from a copy because it may call Hide, which empties onYes while the function is still
    // running.
    if (auto callback = onYes) callback();
}

void MessageBoxPanel::OnNoClicked() {
    messageChoice = MessageChoice::No;
    if (auto callback = onNo) callback();
}

void MessageBoxPanel::SetYesBtnText(const std::string& text) {
    if (engine::Text* label = LabelOf(yesBtn)) label->text = text;
}

void MessageBoxPanel::SetNoBtnText(const std::string& text) {
    if (engine::Text* label = LabelOf(noBtn)) label->text = text;
}

// Each frame blends from the current scale, not from the starting one, with a factor of three
// times the elapsed seconds. Growing from 0 with frames 0.1 s apart, the factors 0, 0.3, 0.6 and
// 0.9 give 0, 0.3, 0.72 and 0.972; at 0.4 s the factor is capped at 1 and the target is reached.
engine::FrameTask MessageBoxPanel::ToggleVisibilityAnimation(bool isVisible,
                                                             std::function<void()> onToggleVisiblityFinished) {
    if (engine::CanvasGroup* group = canvasGroup.alive()) group->interactable = false;
    const double start = engine::Time::time();
    const engine::Vector3 target(isVisible ? 1.0f : 0.0f);
    while (engine::SceneObject* box = messageBox.alive()) {
        const engine::Vector3 scale = box->transform().localScale();
        // Compares squared lengths, so full size means 3 (1 + 1 + 1) and hidden means 0.
        if (Approximately(glm::dot(scale, scale), glm::dot(target, target))) break;
        const float factor = std::clamp(static_cast<float>((engine::Time::time() - start) * 3), 0.0f, 1.0f);
        box->transform().SetLocalScale(glm::mix(scale, target, factor));
        co_await engine::NextFrame();
    }
    // The loop may stop just short of the target, so the exact scale is set here.
    SetBoxScale(isVisible ? 1.0f : 0.0f);
    if (engine::CanvasGroup* group = canvasGroup.alive()) group->interactable = true;
    if (onToggleVisiblityFinished) onToggleVisiblityFinished();
}

// Starts the box at nothing so that the first pop-in has something to grow from.
void MessageBoxPanel::InitializedDefaults() { SetBoxScale(0); }

void MessageBoxPanel::OnBackPressed() {
    // Set before hiding, so that a waiting task finds the wait ended at its next poll.
    forceClosed = true;
    Hide();
}

void MessageBoxPanel::SetBoxScale(float scale) {
    if (engine::SceneObject* box = messageBox.alive()) box->transform().SetLocalScale(engine::Vector3(scale));
}
