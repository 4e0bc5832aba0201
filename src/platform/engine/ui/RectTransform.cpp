/*
 * Turns anchors, pivot, anchored position and size delta into a local position, and lays out whole
 * UI trees. A setter stores its value and calls Changed, which runs a pass over the rectangle and
 * everything below it unless a pass is already running. In a pass, LayoutSubtree goes from parent
 * to child, because a child's place and size depend on its parent's. The running pass is tracked
 * in layoutDepth, which all rectangles share.
 */
#include "platform/engine/ui/RectTransform.h"

#include <cmath>

#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/LayoutController.h"

namespace engine {

namespace {

// While a layout pass runs, setters only store their values: the pass places
// everything below the changed object anyway.
int layoutDepth = 0;

// LayoutController is not a Component, so each component is cast across to find out whether it is
// one; disabled or inactive ones have no say.
template <class F>
void ForEachLayoutController(SceneObject& object, F&& call) {
    for (const auto& c : object.components()) {
        auto* controller = dynamic_cast<LayoutController*>(c.get());
        if (controller && c->IsActiveAndEnabled()) call(*controller);
    }
}

}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_);
    t.Field("anchorMax", &RectTransform::anchorMax_);
    t.Field("pivot", &RectTransform::pivot_);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    t.Field("sizeDelta", &RectTransform::sizeDelta_);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Changed();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    ApplyToTransform();  // adopt an outside move first, so it is not mistaken for one later
    anchoredPosition_ = v;
    Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->rect().size()[axis] : 0.0f;
    Vector2 delta = sizeDelta_;
    // Solves the size formula of rect() for the delta: for a size of 80 in a parent 200 wide with
    // anchors at 0.25 and 0.75, the delta is 80 - 100 = -20.
    delta[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
    SetSizeDelta(delta);
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->sceneObject().GetComponent<RectTransform>() : nullptr;
}

// Computed anew on each call by climbing the parent rectangles, so it is right even before a pass
// has run. In a parent 200 wide, anchors 0 and 1 with a delta of -20 give a width of 180, and a
// pivot of 0.5 puts x at -90.
Rect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2(0, 0);
    const Vector2 size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

bool RectTransform::LineToLocal(const Vector3& origin, const Vector3& direction, Vector2& local,
                                float& distance) const {
    const Vector3 normal = transform().forward();
    const float facing = glm::dot(direction, normal);
    // Avoids dividing by nearly zero when the line runs along the plane. Otherwise distance can
    // come out negative, for a plane behind the origin.
    if (std::abs(facing) < 1e-6f) return false;
    distance = glm::dot(transform().position() - origin, normal) / facing;
    const Vector3 p = transform().InverseTransformPoint(origin + direction * distance);
    local = Vector2(p.x, p.y);
    return true;
}

void RectTransform::Awake() { ForceUpdateRectTransforms(); }

void RectTransform::ForceUpdateRectTransforms() {
    // A counter rather than a flag, so a nested call leaves the outer pass marked as running.
    ++layoutDepth;
    LayoutSubtree();
    --layoutDepth;
}

void RectTransform::Changed() {
    if (layoutDepth == 0) ForceUpdateRectTransforms();
}

void RectTransform::ApplyToTransform() {
    const RectTransform* parent = parentRect();
    // Without a parent rectangle there is nothing to be placed in, and the Transform stays as it
    // is.
    if (!parent) return;
    const Vector3 local = transform().localPosition();
    // A local x or y that differs from the last one written was changed by other code, and the
    // difference is adopted: 10 written and 25 found add 15. Before the first write there is
    // nothing to compare with.
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y))
        anchoredPosition_ += Vector2(local.x, local.y) - written_;
    const Rect area = parent->rect();
    // The pivot also picks the reference point between the anchors. With the parent's area
    // starting at -100 and 200 wide, both anchors at 0.25 and an anchored position of 10, x is
    // -100 + 50 + 10 = -40.
    const Vector2 place = area.min() + area.size() * glm::mix(anchorMin_, anchorMax_, pivot_) + anchoredPosition_;
    if (place.x != local.x || place.y != local.y) transform().SetLocalPosition({place.x, place.y, local.z});
    written_ = place;
    hasWritten_ = true;
}

void RectTransform::LayoutSubtree() {
    SceneObject& object = sceneObject();
    // The order matters: the object's own size goes into its placement, and layout groups read the
    // finished rectangle before the children are visited.
    ForEachLayoutController(object, [&](LayoutController& c) { c.LayoutSelf(*this); });
    ApplyToTransform();
    ForEachLayoutController(object, [&](LayoutController& c) { c.LayoutChildren(*this); });
    LayoutChildrenOf(transform());
}

void RectTransform::LayoutChildrenOf(const Transform& parent) {
    for (Transform* child : parent.children()) {
        if (auto* rt = child->sceneObject().GetComponent<RectTransform>())
            rt->LayoutSubtree();
        else
            LayoutChildrenOf(*child);  // a plain object inside a UI tree: its UI children are roots
    }
}

}  // namespace engine
