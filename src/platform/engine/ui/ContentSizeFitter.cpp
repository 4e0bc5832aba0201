/*
 * Resizes an object to the preferred size reported by another layout controller on it; without one
 * that answers, the size stays as it is.
 */
#include "platform/engine/ui/ContentSizeFitter.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) { PAGELUME_FIELDS(t, horizontalFit, verticalFit); }

void ContentSizeFitter::LayoutSelf(RectTransform& rect) {
    for (const auto& c : sceneObject().components()) {
        auto* source = dynamic_cast<LayoutController*>(c.get());
        Vector2 size;
        // The fitter is a LayoutController itself, so it must skip itself; the first enabled
        // source that answers decides both axes.
        if (!source || source == this || !c->IsActiveAndEnabled() || !source->PreferredSize(rect, size)) continue;
        if (horizontalFit == FitMode::PreferredSize) rect.SetSizeWithCurrentAnchors(0, size.x);
        if (verticalFit == FitMode::PreferredSize) rect.SetSizeWithCurrentAnchors(1, size.y);
        return;
    }
}

}  // namespace engine
