#pragma once
// A scroll view: its content (a rectangle larger than the view) is dragged
// inside the viewport, keeps moving after a fling with a velocity that decays
// (inertia), and is held inside the view: pulled back by a spring (Elastic),
// stopped at the edge (Clamped) or let go anywhere (Unrestricted). Every change
// of position runs the value-changed callbacks with the normalised position
// (0..1 per axis; 0 left and bottom, 1 right and top).
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/Rect.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Scrollbar.h"

namespace engine {

template <class T>
class TypeBuilder;

class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    static void Describe(TypeBuilder<ScrollRect>& t);

    Ref<RectTransform> content;
    /// The visible area (this object's own rectangle when not set).
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Elastic: about the seconds the spring takes to pull the content back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of the velocity left after one second.
    float decelerationRate = 0.135f;
    /// Canvas units per scroll-wheel step.
    float scrollSensitivity = 1;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    CallbackList<Vector2> onValueChanged;

    /// Canvas units per second the content moves by itself.
    Vector2 velocity() const { return velocity_; }
    /// Ends any movement of the content (a fling or a spring).
    void StopMovement() { velocity_ = Vector2(0, 0); }
    /// Moves the content so that a rectangle inside it lies within the view (as far
    /// as the content's edges allow), at once and without a spring.
    void ScrollIntoView(const RectTransform& target);
    Vector2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* viewRect() const;
    /// The view's and the content's rectangles in the view's local space; a
    /// content smaller than the view counts as the view's size about its pivot.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    /// How far the content, moved by delta, must move back to lie inside the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void SetContentAnchoredPosition(Vector2 position);
    void Move(float dt, Vector2 offset);
    void UpdateScrollbars(Vector2 offset);
    void ListenToScrollbars(bool listen);

    Vector2 velocity_{0, 0};
    bool dragging_ = false;
    Vector2 pointerStartLocal_{0, 0};
    Vector2 contentStartPosition_{0, 0};
    Vector2 previousPosition_{0, 0};
    Rect previousViewBounds_, previousContentBounds_;
    bool hasPrevious_ = false;
    int horizontalListener_ = 0, verticalListener_ = 0;
};

}  // namespace engine
