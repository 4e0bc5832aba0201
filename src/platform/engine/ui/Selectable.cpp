/*
 * Keeps the pressed flag from pointer events and turns it, with the interactable state, into a
 * tint. The tint is worked out afresh in each LateUpdate, so a change in a canvas group shows
 * without any notification.
 */
#include "platform/engine/ui/Selectable.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::Describe(TypeBuilder<Selectable>& t) { PAGELUME_FIELDS(t, interactable, targetGraphic, colors); }

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::StateAt(sceneObject()).interactable; }

void Selectable::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = sceneObject().GetComponent<Graphic>();
}

// Otherwise a control disabled in mid-press would still count as pressed when enabled again.
void Selectable::OnDisable() { pressed_ = false; }

void Selectable::LateUpdate() {
    Graphic* graphic = targetGraphic.alive();
    if (!graphic) return;
    graphic->tint = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
}

}  // namespace engine
