#pragma once
// The AR screen: the overlay over the camera picture while a book is scanned. It
// shows the experience title, a message area ("Loading..." and content-delivery
// messages), an info button that pulses while the experience has an instruction,
// the instruction box, a redownload button and a home button; home and back ask
// before returning to the book view.
#include <string>

#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/text/RichTextLabel.h"
#include "ui/Menu.h"

class ARPanel final : public Menu<ARPanel> {
public:
    static void Describe(engine::TypeBuilder<ARPanel>& t);

    /// Editor-set: the message area; its first child carries the message label.
    engine::Ref<engine::SceneObject> messageBox;
    /// Editor-set: the experience title.
    engine::Ref<text::RichTextLabel> experienceTitleTM;
    /// Editor-set: the instruction text inside the info box.
    engine::Ref<text::RichTextLabel> expInstructTM;
    /// Editor-set: the info box.
    engine::Ref<engine::SceneObject> expInstructBox;
    /// Editor-set: the info button, whose image pulses.
    engine::Ref<engine::SceneObject> expInstructBtn;
    /// Editor-set: the redownload button.
    engine::Ref<engine::SceneObject> redownloadBtn;
    /// Stops the pulse: true once the box was opened or the button hidden.
    bool expInstrucFirstClicked = true;

    /// Opens the AR screen, then shows the reminder before scanning starts.
    static void Show();
    /// Turns AR off, then closes the AR screen.
    static void Hide();
    /// Writes the title while the AR screen exists.
    static void SetExperienceTitle(const std::string& title);

    /// Shows the message area with this text, or hides it (the old text stays).
    void SetARMessage(bool isActive, const std::string& message);
    /// Shows the info button (pulsing) or hides it; nothing when it already is so.
    void ShowExpInfoButton(bool isVisible);
    /// Opens or closes the info box; the info button shows while the box is closed.
    void ShowExpInfoBox(bool isActive);
    /// Writes the instruction text.
    void SetExpInfoDesc(const std::string& infoDesc);
    /// Bound to the redownload button: asks before fetching the experience again.
    void OnRedownloadBtnPressed();
    /// Bound to the home button: asks before returning to the book view.
    void OnHomePressed();
    /// The back key: asks before returning to the book view.
    void OnBackPressed() override;
    /// Hides the message, the buttons and the box, and clears the title.
    void InitializedDefaults() override;

private:
    engine::FrameTask InitializePreARPanel();
    engine::FrameTask Pulse();
    engine::FrameTask ConfirmExit();
    engine::FrameTask ConfirmRedownloadExperience();

    engine::TaskRef pulse_;
};
