/*
 * Turns pointer events into the button's callback lists, with the pressed state taken from
 * Selectable; the base handlers run first on press, while on release and disable the state is read
 * before they run.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/TypeBuilder.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& t) {
    t.Base<Selectable>();
    PAGELUME_FIELDS(t, onClick, onPress, onRelease);
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsActiveAndEnabled() && IsPressed()) onPress.Invoke();
}

void Button::OnPointerUp(PointerEventData& eventData) {
    // Read ahead of the base call, which may clear the pressed state and with it the reason to
    // report a release.
    const bool wasPressed = IsPressed();
    Selectable::OnPointerUp(eventData);
    if (wasPressed) onRelease.Invoke();
}

void Button::OnDisable() {
    const bool wasPressed = IsPressed();
    Selectable::OnDisable();
    if (wasPressed) onRelease.Invoke();
}

}  // namespace engine
