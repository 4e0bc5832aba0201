#pragma once
// The rectangle of a screen-UI object, placed in its parent's rectangle by anchors
// (fractions of the parent's size), a pivot (the point of its own rectangle that
// its position names), an anchored position and a size delta.
//
// It drives the object's Transform: the local x and y follow from the layout and
// are rewritten whenever the layout is applied. A change made to the Transform's
// local x or y by other code moves the anchored position by as much, so both
// ways of moving a UI object agree (as re-parenting with the world position kept).
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/Rect.h"

namespace engine {

template <class T>
class TypeBuilder;

class RectTransform final : public Component {
public:
    static void Describe(TypeBuilder<RectTransform>& t);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    /// The pivot's offset from the anchor reference point, in the parent's units.
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    /// The size minus the part the anchors span.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    /// Sets the size along one axis (0 x, 1 y) whatever the anchors span.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    /// The parent's RectTransform, or null at the top of a UI tree.
    RectTransform* parentRect() const;
    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Where a line (origin + distance * direction) crosses this rectangle's plane,
    /// in its local space; false when the line runs parallel to the plane.
    bool LineToLocal(const Vector3& origin, const Vector3& direction, Vector2& local, float& distance) const;

    /// Places this rectangle and everything below it now (layout groups included).
    void ForceUpdateRectTransforms();

    void Awake() override;

private:
    friend class Canvas;
    /// Writes the Transform's local x and y from the layout, adopting any outside change first.
    void ApplyToTransform();
    void LayoutSubtree();
    static void LayoutChildrenOf(const Transform& parent);
    void Changed();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    Vector2 written_{0, 0};  // the local x and y last written to the Transform
    bool hasWritten_ = false;
};

}  // namespace engine
