/*
 * Scrolls a content rectangle inside a view by changing its anchored position. Drags, the wheel,
 * scrollbars, ScrollIntoView and leftover speed all end in SetContentAnchoredPosition, which holds
 * the axes that may not scroll. Edges are compared in the view's local space, where
 * CalculateOffset tells how far content must go back to leave no gap. OnBeginDrag stores the two
 * starting points that OnDrag builds on. LateUpdate then runs the spring or fling, measures the
 * drag's speed, and updates scrollbars and listeners when something has changed.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/PointerEventData.h"

namespace engine {

namespace {

// Below this many canvas units per second a fling has ended.
constexpr float kRestingSpeed = 1;

// The part of an overshoot that shows while dragging past the edge: it grows ever
// more slowly and never reaches the view's size.
float Stretched(float overshoot, float viewSize) {
    // A view without size shows no overshoot, which also keeps 0 / 0 out. In a view of 100, an
    // overshoot of 50 shows as 50 * 100 / 150 = 33.3 and one of 300 as 75.
    if (viewSize <= 0) return 0;
    return overshoot * viewSize / (viewSize + std::abs(overshoot));
}

// One step of a critically damped spring from current toward target.
float Spring(float current, float target, float& speed, float smoothTime, float dt) {
    // The lower bound on smoothTime prevents a division by zero. decay approximates exp(-x) and
    // stays between 0 and 1 for a positive step, so a long frame does not make the spring blow up.
    const float omega = 2.0f / std::max(smoothTime, 0.0001f);
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float push = (speed + omega * change) * dt;
    speed = (speed - omega * push) * decay;
    return target + (change + push) * decay;
}

}  // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    PAGELUME_FIELDS(t, content, viewport, horizontal, vertical, movementType, elasticity, inertia, decelerationRate,
                    scrollSensitivity, horizontalScrollbar, verticalScrollbar, onValueChanged);
    t.Operation("StopMovement", &ScrollRect::StopMovement);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.alive()) return v;
    return sceneObject().GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* view = viewRect();
    return view ? view->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = viewRect();
    const RectTransform* c = content.alive();
    if (!view || !c) return Rect{};
    Vector2 lo(INFINITY), hi(-INFINITY);
    // The corners go through world space into the view's space, so the content's scale and
    // rotation are part of the box.
    for (const Vector3& corner : c->GetWorldCorners()) {
        const Vector3 p = view->transform().InverseTransformPoint(corner);
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    const Vector2 viewSize = view->rect().size();
    const Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        // Content smaller than the view is widened to fill it, with the slack shared out by the
        // pivot. At 60 high in a view of 100 with pivot y 1, lo drops by 40 and hi stays, so the
        // content comes to rest at the top.
        const float excess = viewSize[a] - (hi[a] - lo[a]);
        if (excess > 0) {
            lo[a] -= excess * pivot[a];
            hi[a] += excess * (1 - pivot[a]);
        }
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Gives the correction to add after moving the content by delta. With a view from 0 to 100 and
// content from -50 to 250, a delta of 70 brings the low edge to 20, so the offset is -20. Axes
// that may not scroll get 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0, 0);
    if (movementType == MovementType::Unrestricted) return offset;
    const Rect view = ViewBounds();
    const Rect c = ContentBounds();
    const bool moves[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!moves[a]) continue;
        const float lo = c.min()[a] + delta[a], hi = c.max()[a] + delta[a];
        if (view.min()[a] < lo)
            offset[a] = view.min()[a] - lo;
        else if (view.max()[a] > hi)
            offset[a] = view.max()[a] - hi;
    }
    return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Rect view = ViewBounds();
    const Rect c = ContentBounds();
    const float hidden = c.size()[axis] - view.size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (hidden <= 0) return view.min()[axis] > c.min()[axis] ? 1.0f : 0.0f;
    // 0 is the left or bottom end, 1 the right or top: a view starting at 0, content starting at
    // -50 and 200 hidden give 0.25.
    return (view.min()[axis] - c.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.alive();
    if (!c) return;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    // The inverse of NormalizedPosition: 0.25 of 200 hidden puts the content's low edge 50 below
    // the view's. The distance still to go is then added to the anchored position.
    const float wantedMin = view.min()[axis] - value * hidden;
    Vector2 position = c->anchoredPosition();
    position[axis] += wantedMin - bounds.min()[axis];
    SetContentAnchoredPosition(position);
}

void ScrollRect::ScrollIntoView(const RectTransform& target) {
    const RectTransform* view = viewRect();
    RectTransform* c = content.alive();
    if (!view || !c) return;
    Vector2 lo(INFINITY), hi(-INFINITY);
    for (const Vector3& corner : target.GetWorldCorners()) {
        const Vector3 p = view->transform().InverseTransformPoint(corner);
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    const Rect bounds = ViewBounds();
    Vector2 delta(0, 0);
    for (int a = 0; a < 2; ++a) {
        if (lo[a] < bounds.min()[a]) delta[a] = bounds.min()[a] - lo[a];
        else if (hi[a] > bounds.max()[a]) delta[a] = bounds.max()[a] - hi[a];
    }
    // The delta so far is the shortest move that shows the target; this takes back whatever part
    // of it would open a gap at the content's edge.
    delta += CalculateOffset(delta);
    StopMovement();
    SetContentAnchoredPosition(c->anchoredPosition() + delta);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.alive();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition().x;
    if (!vertical) position.y = c->anchoredPosition().y;
    // SetAnchoredPosition starts a layout pass even for an equal value, so an unchanged position
    // is not written.
    if (position != c->anchoredPosition()) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2(0, 0); }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    const RectTransform* view = viewRect();
    if (!IsActiveAndEnabled() || !content.alive() || !view) return;
    // From the press, so the content follows the finger from where it went down.
    if (!EventSystem::current().ScreenPointToLocal(*view, eventData.pressPosition, pointerStartLocal_)) return;
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const RectTransform* view = viewRect();
    Vector2 local;
    if (!dragging_ || !view || !content.alive() || !EventSystem::current().ScreenPointToLocal(*view, eventData.position, local))
        return;
    // Built from the starting points and not from the last frame, so corrections made at an edge
    // do not pile up over the drag.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // CalculateOffset measures the content where it is now, so it needs the step from the current
    // position, not from the drag's start.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().size();
        // position has been pulled back to the edge; part of the overshoot is now put back. An
        // offset of -50 in a view of 100 leaves the content 33.3 past it.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= Stretched(offset[a], viewSize[a]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* c = content.alive();
    if (!IsActiveAndEnabled() || !c) return;
    Vector2 position = c->anchoredPosition() + Vector2(eventData.scrollDelta.x, -eventData.scrollDelta.y) * scrollSensitivity;
    // Elastic content stops at the edge here as well; only a drag stretches it.
    if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() { ListenToScrollbars(true); }

void ScrollRect::OnDisable() {
    ListenToScrollbars(false);
    dragging_ = false;
    velocity_ = Vector2(0, 0);
}

void ScrollRect::ListenToScrollbars(bool listen) {
    auto bind = [&](Ref<Scrollbar>& bar, int& id, int axis) {
        Scrollbar* b = bar.alive();
        // The callback captures this, so OnDisable has to take it off again, using the id kept
        // here.
        if (b && listen) id = b->onValueChanged.AddListener([this, axis](float v) { SetNormalizedPosition(v, axis); });
        if (b && !listen) b->onValueChanged.RemoveListener(id);
    };
    bind(horizontalScrollbar, horizontalListener_, 0);
    bind(verticalScrollbar, verticalListener_, 1);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.alive();
    RectTransform* view = viewRect();
    if (!c || !view) return;
    view->ForceUpdateRectTransforms();  // children added this frame are in place before measuring
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2(0, 0));
    // Runs when there is an overshoot to undo or speed left, but not during a drag, when the
    // pointer decides the position.
    if (!dragging_ && dt > 0 && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) Move(dt, offset);
    if (dragging_ && inertia && dt > 0) {
        // previousPosition_ is updated further down, so here it still holds the earlier place. The
        // blend takes dt * 10 of the new speed, 0.2 for a frame of 0.02 seconds, so one uneven
        // frame does not decide the fling.
        const Vector2 measured = (c->anchoredPosition() - previousPosition_) / dt;
        velocity_ = glm::mix(velocity_, measured, std::min(dt * 10, 1.0f));
    }
    const Rect viewBounds = ViewBounds(), contentBounds = ContentBounds();
    // The bounds are compared too, since a resized view or content changes the scrollbars without
    // any scrolling.
    if (!hasPrevious_ || viewBounds != previousViewBounds_ || contentBounds != previousContentBounds_ ||
        c->anchoredPosition() != previousPosition_) {
        // Measured again because Move may have shifted the content since offset was taken.
        UpdateScrollbars(CalculateOffset(Vector2(0, 0)));
        onValueChanged.Invoke(normalizedPosition());
        previousViewBounds_ = viewBounds;
        previousContentBounds_ = contentBounds;
        previousPosition_ = c->anchoredPosition();
        hasPrevious_ = true;
    }
}

void ScrollRect::Move(float dt, Vector2 offset) {
    RectTransform* c = content.alive();
    const Vector2 start = c->anchoredPosition();
    Vector2 position = start;
    for (int a = 0; a < 2; ++a) {
        // Chosen per axis: one can spring back while the other still coasts.
        if (movementType == MovementType::Elastic && offset[a] != 0) {
            const float target = position[a] + offset[a];
            position[a] = Spring(position[a], target, velocity_[a], elasticity, dt);
            // Snaps once it is close, so the spring ends exactly on the edge instead of creeping
            // towards it.
            if (std::abs(position[a] - target) < 0.01f) {
                position[a] = target;
                velocity_[a] = 0;
            }
        } else if (inertia) {
            // decelerationRate is the share of speed left after one second, whatever the frame
            // rate: at 0.25, half a second leaves half.
            velocity_[a] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_[a]) < kRestingSpeed) velocity_[a] = 0;
            position[a] += velocity_[a] * dt;
        } else {
            velocity_[a] = 0;
        }
    }
    if (movementType == MovementType::Clamped) {
        const Vector2 back = CalculateOffset(position - start);
        position += back;
        // An axis pushed back loses its speed, or the fling would keep pressing against the edge.
        for (int a = 0; a < 2; ++a)
            if (back[a] != 0) velocity_[a] = 0;
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    const Rect view = ViewBounds(), c = ContentBounds();
    auto update = [&](Scrollbar* bar, int a) {
        if (!bar) return;
        // The handle shows the visible share and shrinks during an overshoot: 100 of 400 gives
        // 0.25, and 20 past the edge gives 0.2.
        const float size = c.size()[a] > 0 ? (view.size()[a] - std::abs(offset[a])) / c.size()[a] : 1.0f;
        bar->SetSize(size);
        // Set without notifying, since the bar's onValueChanged leads back to
        // SetNormalizedPosition and would move the content.
        bar->SetValueWithoutNotify(NormalizedPosition(a));
    };
    update(horizontalScrollbar.alive(), 0);
    update(verticalScrollbar.alive(), 1);
}

}  // namespace engine
