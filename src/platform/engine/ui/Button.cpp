#include "platform/engine/ui/Button.h"

#include "platform/engine/TypeBuilder.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& t) {
    t.Base<Selectable>();
    PAGELUME_FIELDS(t, onClick);
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
