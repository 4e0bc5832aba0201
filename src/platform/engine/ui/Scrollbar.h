#pragma once
// A scroll bar: a handle whose length is size (0..1 of the bar) at a position
// value (0..1), dragged along the bar. Also serves as a progress bar (the size
// as the fill).
#include "platform/engine/CallbackList.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Scrollbar final : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    static void Describe(TypeBuilder<Scrollbar>& t);

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    CallbackList<float> onValueChanged;

    float value() const { return value_; }
    /// Sets the position (clamped to 0..1); a change runs onValueChanged.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    /// Sets the handle's length (clamped to 0..1).
    void SetSize(float s);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void Awake() override;

private:
    void UpdateVisuals();
    /// The pointer along the bar's free length, 0..1 (minus the grab offset).
    bool PointerValue(Vector2 screenPoint, float& v) const;
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float value_ = 0;
    float size_ = 0.2f;
    float grabOffset_ = 0;  // pointer minus handle position at the drag's start, in value units
};

}  // namespace engine
