/*
 * Drives the AR screen from opening to exit. Show opens the menu and starts a task that keeps the
 * panel transparent until the reminder closes, and only then starts AR. While scanning, callers
 * set the title, message and instruction widgets, and expInstrucFirstClicked carries the stop
 * signal from the info button and box to the running Pulse task. Home, back and redownload each
 * start a task that waits for the message box and calls Hide only on a yes.
 */
#include "ar/ARPanel.h"

#include "ar/PreARPanel.h"
#include "core/GameManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "ui/BookInfoView.h"
#include "ui/MessageBoxPanel.h"

namespace {

// A reference that is unset or whose object is gone makes this a no-op, so callers need no check
// of their own.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.alive()) o->SetActive(active);
}

void SetText(const engine::Ref<text::RichTextLabel>& label, const std::string& value) {
    if (text::RichTextLabel* l = label.alive()) l->text = value;
}

}  // namespace

void ARPanel::Describe(engine::TypeBuilder<ARPanel>& t) {
    t.Base<Menu<>>();
    PAGELUME_FIELDS(t, messageBox, experienceTitleTM, expInstructTM, expInstructBox, expInstructBtn, redownloadBtn,
                    expInstrucFirstClicked);
    PAGELUME_OPERATIONS(t, ShowExpInfoBox, OnRedownloadBtnPressed, OnHomePressed, OnBackPressed);
    t.Operation("Show", &ARPanel::Show);
    t.Operation("Hide", &ARPanel::Hide);
}

void ARPanel::Show() {
    Open();
    // Needs Open to have run first: the task belongs to the live panel, and without one neither
    // the reminder nor AR starts.
    if (ARPanel* panel = LiveInstance()) panel->StartTask(panel->InitializePreARPanel());
}

void ARPanel::Hide() {
    GameManager::StopAR();
    Close();
}

void ARPanel::SetExperienceTitle(const std::string& title) {
    if (ARPanel* panel = LiveInstance()) SetText(panel->experienceTitleTM, title);
}

void ARPanel::SetARMessage(bool isActive, const std::string& message) {
    engine::SceneObject* box = messageBox.alive();
    if (!box) return;
    box->SetActive(isActive);
    // GetChild(0) is reached only when a child exists; a box without one is still shown, just
    // without text.
    if (!isActive || box->transform().childCount() == 0) return;
    if (auto* label = box->transform().GetChild(0)->sceneObject().GetComponent<text::RichTextLabel>())
        label->text = message;
}

void ARPanel::ShowExpInfoButton(bool isVisible) {
    engine::SceneObject* button = expInstructBtn.alive();
    if (!button || button->activeSelf() == isVisible) return;
    button->SetActive(isVisible);
    // Showing clears the stop flag before the pulse starts, since Pulse would otherwise end on its
    // first check; hiding sets it.
    expInstrucFirstClicked = !isVisible;
    // A pulse still finishing from an earlier showing goes on; a second would double its speed.
    if (isVisible && pulse_.IsDone()) pulse_ = StartTask(Pulse());
}

void ARPanel::ShowExpInfoBox(bool isActive) {
    SetActive(expInstructBox, isActive);
    SetActive(expInstructBtn, !isActive);
    // Set on closing too, so the button comes back without pulsing. Closing the box always shows
    // the button, so a caller who wants both hidden must call ShowExpInfoButton(false) afterwards.
    expInstrucFirstClicked = true;
}

void ARPanel::SetExpInfoDesc(const std::string& infoDesc) { SetText(expInstructTM, infoDesc); }

void ARPanel::OnRedownloadBtnPressed() { StartTask(ConfirmRedownloadExperience()); }

void ARPanel::OnHomePressed() { StartTask(ConfirmExit()); }

void ARPanel::OnBackPressed() { StartTask(ConfirmExit()); }

void ARPanel::InitializedDefaults() {
    SetActive(messageBox, false);
    SetActive(redownloadBtn, false);
    SetActive(expInstructBox, false);
    SetActive(expInstructBtn, false);
    SetText(experienceTitleTM, "");
}

engine::FrameTask ARPanel::InitializePreARPanel() {
    if (engine::CanvasGroup* group = canvasGroup.alive()) group->alpha = 0;
    PreARPanel::Show();
    co_await engine::While(&PreARPanel::IsReminderPanelOpen);
    GameManager::StartAR();
    PreARPanel::Hide();
    if (engine::CanvasGroup* group = canvasGroup.alive()) group->alpha = 1;
}

// One pulse takes about eight seconds: down to half transparency and back. The stop
// flag is looked at between pulses only, when the button is fully opaque.
engine::FrameTask ARPanel::Pulse() {
    engine::SceneObject* button = expInstructBtn.alive();
    engine::Image* image = button ? button->GetComponent<engine::Image>() : nullptr;
    if (!image) co_return;
    // The image can be destroyed while the task is suspended, so it is held as a Ref and checked
    // again after each wait.
    engine::Ref<engine::Image> target = image;
    target->color = engine::Color{1, 1, 1, 1};
    while (target.alive()) {
        if (expInstrucFirstClicked) {
            target->color = engine::Color{1, 1, 1, 1};
            co_return;
        }
        // Alpha changes by 0.125 a second whatever the frame rate: from 1 to 0.5 is 0.5 / 0.125 =
        // 4 seconds, and the way back takes the same.
        while (target.alive() && target->color.a >= 0.5f) {
            target->color.a -= 0.125f * engine::Time::deltaTime();
            co_await engine::NextFrame();
        }
        while (target.alive() && target->color.a < 1.0f) {
            target->color.a += 0.125f * engine::Time::deltaTime();
            co_await engine::NextFrame();
        }
    }
}

engine::FrameTask ARPanel::ConfirmExit() {
    co_await MessageBoxPanel::ShowAndWaitForResponse("Do you want to return to shelf menu?");
    if (MessageBoxPanel::isChoiceYes()) Hide();
}

engine::FrameTask ARPanel::ConfirmRedownloadExperience() {
    co_await MessageBoxPanel::ShowAndWaitForResponse("Return to book view and \nre-download this experience?");
    if (!MessageBoxPanel::isChoiceYes()) co_return;
    // AR is stopped and the screen closed before the book view starts the download.
    Hide();
    BookInfoView::RedownloadLastExperience();
}
