/*
 * Flips a flag on a click and keeps the check mark's enabled state equal to it. Clicks go through
 * SetIsOn, which notifies after the graphic has been updated.
 */
#include "platform/engine/ui/Toggle.h"

#include "platform/engine/TypeBuilder.h"

namespace engine {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Base<Selectable>();
    t.Field("isOn", &Toggle::isOn_);
    PAGELUME_FIELDS(t, graphic, onValueChanged);
    t.Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool value) {
    // Setting the present value does nothing, so a callback that sets the same value again does
    // not start another round.
    if (value == isOn_) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.alive()) g->SetEnabled(isOn_);
}

}  // namespace engine
