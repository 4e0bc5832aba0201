/*
 * Turns a drag along a bar into a value from 0 to 1 and places the handle to match. The drag's
 * start stores the gap between pointer and handle in value units; each move converts the pointer
 * to a value, takes off that gap and goes through SetValue. Value and size reach the handle only
 * as anchors within its parent, so each change ends in UpdateVisuals.
 */
#include "platform/engine/ui/Scrollbar.h"

#include <algorithm>

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/EventSystem.h"

namespace engine {

void Scrollbar::Describe(TypeBuilder<Scrollbar>& t) {
    t.Base<Selectable>();
    PAGELUME_FIELDS(t, handleRect, direction);
    t.Field("value", &Scrollbar::value_);
    t.Field("size", &Scrollbar::size_);
    PAGELUME_FIELDS(t, onValueChanged);
    t.Operation("SetValue", &Scrollbar::SetValue);
}

void Scrollbar::SetValue(float v) {
    const float old = value_;
    SetValueWithoutNotify(v);
    if (value_ != old) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::Awake() {
    Selectable::Awake();
    value_ = std::clamp(value_, 0.0f, 1.0f);
    size_ = std::clamp(size_, 0.0f, 1.0f);
    UpdateVisuals();
}

bool Scrollbar::PointerValue(Vector2 screenPoint, float& v) const {
    const RectTransform* handle = handleRect.alive();
    const RectTransform* area = handle ? handle->parentRect() : nullptr;
    Vector2 local;
    if (!area || !EventSystem::current().ScreenPointToLocal(*area, screenPoint, local)) return false;
    const Rect r = area->rect();
    // The handle's centre travels the bar's length less the handle's own. On a bar 100 long with
    // size 0.2 that is 80, so a pointer 50 from the start gives (50 - 10) / 80 = 0.5. A size of 1
    // leaves no travel to divide by.
    const float free = r.size()[axis()] * (1 - size_);
    if (free <= 0) return false;
    const float along = (local[axis()] - r.min()[axis()] - r.size()[axis()] * size_ * 0.5f) / free;
    v = reversed() ? 1 - along : along;
    return true;
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    float v = 0;
    // Measured where the press happened, so the handle keeps its distance from the pointer instead
    // of jumping to it.
    grabOffset_ = PointerValue(eventData.pressPosition, v) ? v - value_ : 0;
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    float v = 0;
    if (IsActiveAndEnabled() && IsInteractable() && PointerValue(eventData.position, v)) SetValue(v - grabOffset_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.alive();
    if (!handle) return;
    const int a = axis();
    const float start = value_ * (1 - size_);
    Vector2 lo(0, 0), hi(1, 1);
    lo[a] = reversed() ? 1 - start - size_ : start;
    hi[a] = lo[a] + size_;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
}

}  // namespace engine
