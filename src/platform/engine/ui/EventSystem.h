#pragma once
// Delivers the frame's pointers (the touches on a touch screen, else the mouse's
// primary button) to the UI at the start of each frame, right after input: down,
// up and click to the top-most control hit, across canvases in sorting order;
// drags once the pointer has moved far enough; scroll-wheel turns; and the
// selected object that typed text goes to. Canvas groups decide what can be hit
// (blocksRaycasts); controls check their own and their groups' interactable flag.
#include <map>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/PointerEventData.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class RectTransform;

class EventSystem final : public EngineSystem {
public:
    /// Makes sure input is taken before the events are delivered.
    EventSystem();
    /// The current world's event system.
    static EventSystem& current();

    /// Pixels a pointer moves after its press before a drag begins.
    float pixelDragThreshold = 10;

    void BeginFrame() override;

    struct RaycastResult {
        Ref<SceneObject> object;
        Graphic* graphic = nullptr;
    };
    /// Every graphic under a screen point, the top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    /// The object of the top-most graphic under a screen point, or null.
    SceneObject* RaycastTop(Vector2 screenPoint) const;
    /// Where a world point of a canvas shows on the screen (a world-space canvas
    /// is seen through its camera; with no camera at all, straight along +z with
    /// one world unit a pixel).
    Vector2 WorldToScreenPoint(const Canvas& canvas, const Vector3& worldPoint) const;
    /// A screen point in a rectangle's local space (seen through its canvas);
    /// false when the rectangle has no canvas or is seen edge-on.
    bool ScreenPointToLocal(const RectTransform& rect, Vector2 screenPoint, Vector2& local) const;

    /// The object keys and typed text go to (a focused input field), or null.
    SceneObject* currentSelectedGameObject() const { return selected_.alive(); }
    /// Selects an object (null: none), telling the old one and the new one.
    void SetSelectedGameObject(SceneObject* object);

    /// The first object, from object upwards, with an active and enabled
    /// component implementing H; null when there is none.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* object) {
        for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
            if (Handler<H>(t->sceneObject())) return &t->sceneObject();
        return nullptr;
    }
    /// The active and enabled component of the object implementing H, or null.
    template <class H>
    static H* Handler(SceneObject& object) {
        for (const auto& c : object.components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsActiveAndEnabled()) return h;
        return nullptr;
    }

private:
    void ProcessPointer(PointerEventData& pointer, Vector2 position, bool wentDown, bool wentUp);
    void Press(PointerEventData& pointer, SceneObject* hit);
    void Drag(PointerEventData& pointer);
    void Release(PointerEventData& pointer, SceneObject* hit);
    void Scroll(PointerEventData& pointer, Vector2 delta);
    /// The line a canvas is hit along for a screen point; anyDistance when the
    /// line extends both ways (screen space, or no camera).
    Ray LineFor(const Canvas& canvas, Vector2 screenPoint, bool& anyDistance) const;
    /// The camera a world-space canvas is seen through, or null.
    static Camera* CameraOf(const Canvas& canvas);

    std::map<int, PointerEventData> pointers_;
    Ref<SceneObject> selected_;
};

}  // namespace engine
