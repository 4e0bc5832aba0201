/*
 * Works out the colour a graphic is drawn with and whether a pointer's line hits it. Both ask
 * CanvasGroup::StateAt about the groups around the object, one for the alpha and the other for
 * blocksRaycasts. Raycast tests the graphic's own state and rectangle first and then climbs the
 * parents, and a single refusal ends the test.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

namespace {

bool LineInside(const RectTransform& rect, const Vector3& origin, const Vector3& direction, float& distance) {
    Vector2 local;
    return rect.LineToLocal(origin, direction, local, distance) && rect.rect().Contains(local);
}

}  // namespace

void Graphic::Describe(TypeBuilder<Graphic>& t) { PAGELUME_FIELDS(t, color, raycastTarget, material); }

RectTransform* Graphic::rectTransform() const { return sceneObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return sceneObject().GetComponentInParent<Canvas>(); }

Color Graphic::DrawColor() const {
    const float groupAlpha = CanvasGroup::StateAt(sceneObject()).alpha;
    return Color{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

bool Graphic::Raycast(const Vector3& origin, const Vector3& direction, float& distance) const {
    const RectTransform* rect = rectTransform();
    if (!raycastTarget || !IsActiveAndEnabled() || !rect) return false;
    // distance may already be written when a later check returns false, so it counts only together
    // with a true result.
    if (!LineInside(*rect, origin, direction, distance)) return false;
    if (!CanvasGroup::StateAt(sceneObject()).blocksRaycasts) return false;
    // The climb starts at the parent, so a mask on this very object does not clip it. A mask's own
    // distance is dropped, which keeps distance on this graphic's plane.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        const auto* mask = t->sceneObject().GetComponent<RectMask2D>();
        const auto* maskRect = t->sceneObject().GetComponent<RectTransform>();
        float ignored = 0;
        if (mask && maskRect && mask->IsActiveAndEnabled() && !LineInside(*maskRect, origin, direction, ignored))
            return false;
    }
    return true;
}

}  // namespace engine
