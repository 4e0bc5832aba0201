/*
 * Maps a pointer position to a value in the slider's range and shows that value through the
 * anchors of the fill and the handle. Drag events lead to FollowPointer, which finds the share of
 * the area's length and hands it on through SetNormalizedValue to SetValue, where clamping,
 * rounding, drawing and notifying happen. A drag refused at its start is ignored until its end,
 * since the later handlers check dragging_.
 */
#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/EventSystem.h"

namespace engine {

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Base<Selectable>();
    PAGELUME_FIELDS(t, fillRect, handleRect, direction, minValue, maxValue, wholeNumbers);
    t.Field("value", &Slider::value_);
    PAGELUME_FIELDS(t, onValueChanged, onBeginDrag, onEndDrag);
    t.Operation("SetValue", &Slider::SetValue);
}

float Slider::Clamped(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float old = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping and rounding, so a pointer moving within one whole-number step runs
    // no callbacks.
    if (value_ != old) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamped(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero, so they count as 0. Swapped limits work: with minimum 10,
    // maximum 0 and value 3, the result is -7 / -10 = 0.7.
    return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue + (maxValue - minValue) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    dragging_ = true;
    // Listeners hear that the drag began before the first value change it causes.
    onBeginDrag.Invoke();
    FollowPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (dragging_) FollowPointer(eventData.position);
}

void Slider::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag.Invoke();
}

void Slider::Awake() {
    Selectable::Awake();
    value_ = Clamped(value_);
    UpdateVisuals();
}

void Slider::FollowPointer(Vector2 screenPoint) {
    const RectTransform* handle = handleRect.alive();
    const RectTransform* area = handle ? handle->parentRect() : nullptr;
    if (!area && fillRect.alive()) area = fillRect->parentRect();
    Vector2 local;
    if (!area || !EventSystem::current().ScreenPointToLocal(*area, screenPoint, local)) return;
    const Rect r = area->rect();
    const float length = r.size()[axis()];
    if (length <= 0) return;
    // With the pointer 150 along an area 200 long, t is 0.75; a range of 0 to 10 then gives 7.5,
    // or 8 with wholeNumbers.
    const float t = std::clamp((local[axis()] - r.min()[axis()]) / length, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.alive()) {
        Vector2 lo(0, 0), hi(1, 1);
        // The fill grows from the end where the value is lowest: at 0.25 it spans 0 to 0.25, or
        // 0.75 to 1 when reversed.
        if (reversed())
            lo[a] = 1 - n;
        else
            hi[a] = n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.alive()) {
        Vector2 lo(0, 0), hi(1, 1);
        lo[a] = hi[a] = reversed() ? 1 - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

}  // namespace engine
