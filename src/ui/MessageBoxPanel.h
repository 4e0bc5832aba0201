#pragma once
// The message box: the app's one way of asking the user something, a screen of
// the stack with a message and two answer buttons. A frame task asks with
//
//     co_await MessageBoxPanel::ShowAndWaitForResponse("Are you sure want to quit?");
//     if (MessageBoxPanel::isChoiceYes()) ...
//
// When it resumes the box is already closed and the answer stays readable until
// the next question. A forced close, or the back key while the box is on top,
// ends the wait without an answer (isChoiceYes false).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/FrameTask.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/Menu.h"

class MessageBoxPanel final : public Menu<MessageBoxPanel> {
public:
    enum class MessageChoice : std::int32_t { Yes = 0, No = 1, None = 2 };

    /// What a frame task waits on: polled once a frame, it keeps the task waiting
    /// until the box has an answer or was force-closed, then closes the box.
    class DisplayMessageBox {
    public:
        bool keepWaiting() const;
    };

    static void Describe(engine::TypeBuilder<MessageBoxPanel>& t);

    /// Editor-set: the box itself, scaled from 0 to 1 to pop it in.
    engine::Ref<engine::SceneObject> messageBox;
    /// Editor-set: shows the message.
    engine::Ref<engine::Text> messageBoxText;
    /// Editor-set: the answer buttons; each one's first child has the label with its text.
    engine::Ref<engine::Button> yesBtn;
    engine::Ref<engine::Button> noBtn;
    /// Set by ForceClose, cleared by Show.
    bool forceClosed = false;
    /// Run when the matching button is clicked.
    std::function<void()> onYes;
    std::function<void()> onNo;
    MessageChoice messageChoice = MessageChoice::None;

    /// Shows the question with the answer texts and returns the wait object.
    static DisplayMessageBox ShowAndWaitForResponse(std::string message, std::function<void()> onYesClicked = nullptr,
                                                    std::function<void()> onNoClicked = nullptr,
                                                    std::string yesText = "Yes", std::string noText = "No");
    /// Shows the box with a message, without waiting.
    static void Show(std::string message);
    /// Closes the box at once.
    static void Hide();
    /// Ends any wait on the box without an answer (nothing without a live box).
    static void ForceClose();
    /// True when the last answer came from the yes button.
    static bool isChoiceYes();

    /// The button actions.
    void OnYesClicked();
    void OnNoClicked();
    /// Sets the answer labels.
    void SetYesBtnText(const std::string& text);
    void SetNoBtnText(const std::string& text);
    /// Scales the box to 1 (visible) or 0 within a third of a second, easing out;
    /// its controls are not usable meanwhile.
    engine::FrameTask ToggleVisibilityAnimation(bool isVisible, std::function<void()> onToggleVisiblityFinished = nullptr);

    void InitializedDefaults() override;
    /// The back key: the box closes and a waiting caller resumes as after a forced close.
    void OnBackPressed() override;

private:
    void SetBoxScale(float scale);
    engine::TaskRef visibilityTask_;
};
