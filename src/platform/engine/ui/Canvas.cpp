/*
 * Fits a screen-space root canvas to the screen so that its world units are pixels, then updates
 * the rectangles below it. Enabling a canvas registers it with CanvasSystem, which calls
 * UpdateLayout on the enabled roots; disabling takes it out again. A nested or world-space canvas
 * keeps its own placement and only has its rectangles updated.
 */
#include "platform/engine/ui/Canvas.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/CanvasSystem.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    PAGELUME_FIELDS(t, renderMode, sortingOrder, worldCamera, planeDistance, scaleFactor);
}

bool Canvas::isRootCanvas() const {
    Transform* parent = transform().parent();
    return !parent || !parent->sceneObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk doesn't stop at the first canvas found, so the highest one wins.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->sceneObject().GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::ForceUpdateCanvases() { World::Current().System<CanvasSystem>().UpdateLayout(); }

void Canvas::UpdateLayout() {
    RectTransform* rect = sceneObject().GetComponent<RectTransform>();
    if (!rect) return;
    if (isRootCanvas() && isScreenSpace()) {
        const Vector2 screen(Screen::width(), Screen::height());
        auto* scaler = sceneObject().GetComponent<CanvasScaler>();
        // With no enabled scaler the factor keeps its present value, which must not be zero
        // because the size is divided by it.
        if (scaler && scaler->IsActiveAndEnabled()) scaleFactor = scaler->ScaleFactorFor(screen);
        rect->anchorMin_ = rect->anchorMax_ = Vector2(0, 0);
        rect->pivot_ = Vector2(0.5f, 0.5f);
        // A 1080x1920 screen at factor 2 gives 540x960 units, which the local scale below turns
        // back into pixels. The centred pivot is why the position is half the screen, here (540,
        // 960).
        rect->sizeDelta_ = screen / scaleFactor;
        Transform& t = transform();
        if (t.position() != Vector3(screen * 0.5f, 0)) t.SetPosition(Vector3(screen * 0.5f, 0));
        if (t.rotation() != Quaternion(1, 0, 0, 0)) t.SetRotation(Quaternion(1, 0, 0, 0));
        if (t.localScale() != Vector3(scaleFactor)) t.SetLocalScale(Vector3(scaleFactor));
    }
    rect->ForceUpdateRectTransforms();
}

void Canvas::OnEnable() {
    World& world = World::Current();
    world.System<EventSystem>();  // a canvas on screen is a canvas the pointer reaches
    world.System<CanvasSystem>().Add(*this);
    // Laid out at once, so the rectangles are right before the next frame begins.
    UpdateLayout();
}

void Canvas::OnDisable() {
    if (auto* system = World::Current().FindSystem<CanvasSystem>()) system->Remove(*this);
}

}  // namespace engine
