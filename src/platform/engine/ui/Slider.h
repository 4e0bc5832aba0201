#pragma once
// A slider: a value between a minimum and a maximum, set by pressing or dragging
// along its area (the handle's parent); the fill and the handle follow the value.
// Its drag begins on the press and ends on the release, so a tap is a short drag.
#include "platform/engine/CallbackList.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Slider final : public Selectable,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    static void Describe(TypeBuilder<Slider>& t);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    CallbackList<float> onValueChanged;
    /// A drag (or press) of the slider began / ended.
    CallbackList<> onBeginDrag;
    CallbackList<> onEndDrag;

    float value() const { return value_; }
    /// Sets the value (clamped, rounded when wholeNumbers); a change runs onValueChanged.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void Awake() override;

private:
    float Clamped(float v) const;
    void FollowPointer(Vector2 screenPoint);
    void UpdateVisuals();
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float value_ = 0;
    bool dragging_ = false;
};

}  // namespace engine
