/*
 * Edits a line of UTF-8 text while the field has the focus. Update builds the new text from the
 * frame's input and hands it to SetText, which cuts it to the limit, refreshes the label and
 * reports a change. Focus is held in focused_ and mirrored in the event system's selection, so
 * either side can start or end the editing.
 */
#include "platform/engine/ui/InputField.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/EventSystem.h"

namespace engine {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Pops bytes up to and including a starting byte, so a two-byte character such as é goes as a
// whole.
void RemoveLastCharacter(std::string& s) {
    while (!s.empty()) {
        const char last = s.back();
        s.pop_back();
        if (StartsCharacter(last)) return;
    }
}

}  // namespace

void InputField::Describe(TypeBuilder<InputField>& t) {
    t.Base<Selectable>();
    t.Field("text", &InputField::text_);
    PAGELUME_FIELDS(t, textComponent, placeholder, characterLimit, onValueChanged, onEndEdit);
    t.Operation("SetText", &InputField::SetText);
    t.Operation("ActivateInputField", &InputField::ActivateInputField);
    t.Operation("DeactivateInputField", &InputField::DeactivateInputField);
}

std::string InputField::Limited(std::string value) const {
    if (characterLimit <= 0) return value;
    size_t kept = 0, i = 0;
    // Stops at the first byte of the character past the limit: with a limit of 2, "aéb" breaks at
    // index 3 and keeps the three bytes of "aé".
    for (; i < value.size(); ++i)
        if (StartsCharacter(value[i]) && kept++ == static_cast<size_t>(characterLimit)) break;
    value.resize(i);
    return value;
}

void InputField::SetText(std::string value) {
    const std::string old = text_;
    SetTextWithoutNotify(std::move(value));
    // Compared after the cut, so typing into a full field reports nothing.
    if (text_ != old) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text_ = Limited(std::move(value));
    ShowText();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    EventSystem::current().SetSelectedGameObject(&sceneObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the callbacks and the deselection, because OnDeselect calls back into this
    // method; the check above then ends the second call and onEndEdit runs once.
    focused_ = false;
    onEndEdit.Invoke(text_);
    EventSystem& events = EventSystem::current();
    if (events.currentSelectedGameObject() == &sceneObject()) events.SetSelectedGameObject(nullptr);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    ActivateInputField();
}

void InputField::OnSelect() {
    // Sets only the flag, since ActivateInputField would select the object again.
    if (IsActiveAndEnabled() && IsInteractable()) focused_ = true;
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Awake() {
    Selectable::Awake();
    text_ = Limited(text_);
    ShowText();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    std::string value = text_;
    for (char c : Input::inputString())
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) value += c;
    if (Input::GetKeyDown(KeyCode::Backspace)) RemoveLastCharacter(value);
    SetText(std::move(value));
    // Comes after SetText, so onEndEdit receives what was typed in this same frame.
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::ShowText() {
    if (Text* label = textComponent.alive()) label->text = text_;
    if (Graphic* shown = placeholder.alive()) shown->SetEnabled(text_.empty());
}

}  // namespace engine
