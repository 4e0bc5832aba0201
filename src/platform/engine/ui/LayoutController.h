#pragma once
// A component that takes part in placing rectangles: content size fitters set
// their own object's size, layout groups place their children. The layout pass
// asks, on each object: LayoutSelf, then places the object, then LayoutChildren,
// then goes on to the children.
#include "platform/engine/Math.h"

namespace engine {

class RectTransform;

class LayoutController {
public:
    virtual ~LayoutController() = default;
    /// Sets the object's own size before it is placed.
    virtual void LayoutSelf(RectTransform& rect) {}
    /// Places the children after the object is placed.
    virtual void LayoutChildren(RectTransform& rect) {}
    /// The size its content wants, when it knows one.
    virtual bool PreferredSize(const RectTransform& rect, Vector2& size) const { return false; }
};

}  // namespace engine
