#pragma once
// A one-line text field: a press focuses it (it becomes the selected object),
// typed text goes in while it has the focus, Backspace removes the last
// character, Return or a press elsewhere ends the editing. Every change of the
// text runs the value-changed callbacks; the end of editing runs onEndEdit.
#include <string>

#include "platform/engine/CallbackList.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace engine {

class InputField final : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    static void Describe(TypeBuilder<InputField>& t);

    /// The label that shows the text.
    Ref<Text> textComponent;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    /// Characters at most (0: no limit).
    int characterLimit = 0;
    CallbackList<std::string> onValueChanged;
    CallbackList<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    /// Sets the text (cut to the limit); a change runs onValueChanged.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    /// True while typed text goes into it.
    bool isFocused() const { return focused_; }
    /// Gives it the focus (and makes it the selected object).
    void ActivateInputField();
    /// Takes the focus away, ending the editing.
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    std::string Limited(std::string value) const;
    void ShowText();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
