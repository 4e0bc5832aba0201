/*
 * Turns each frame's touches or mouse state into handler calls on UI objects. BeginFrame passes
 * each pointer to ProcessPointer, which finds the top-most graphic under it and then runs Press,
 * Drag and Release in that order. What a press began on is kept in the pointer's entry in
 * pointers_, so later frames reach the same objects even when the pointer has moved off them. Hit
 * testing goes through the root canvases from the top down, and the same line and camera choice
 * serves the coordinate conversions.
 */
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "platform/engine/World.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasSystem.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

namespace {

/// Runs call on the object's handler of H; false when the object is gone or has none.
template <class H, class F>
bool Execute(SceneObject* object, F&& call) {
    // Checked on each call, since an earlier handler may have destroyed the object.
    if (!object || object->IsDestroying()) return false;
    H* handler = EventSystem::Handler<H>(*object);
    if (handler) call(*handler);
    return handler != nullptr;
}

/// Runs call on the first handler of H from object upwards; returns its object.
template <class H, class F>
SceneObject* ExecuteHierarchy(SceneObject* object, F&& call) {
    SceneObject* target = EventSystem::GetEventHandler<H>(object);
    Execute<H>(target, call);
    return target;
}

/// The graphics of a canvas in drawing order, leaving out parts under a disabled nested canvas.
void CollectGraphics(const SceneObject& object, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy()) return;
    // Leaving here drops the whole subtree. Parents are added before their children, so later
    // entries lie on top.
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && !canvas->enabled) return;
    for (Graphic* g : object.GetComponents<Graphic>()) out.push_back(g);
    for (Transform* child : object.transform().children()) CollectGraphics(child->sceneObject(), out);
}

}  // namespace

EventSystem::EventSystem() {
    World& world = World::Current();
    world.System<InputSystem>();
    // Asked for here so that canvas rectangles are placed before pointers are tested against them.
    world.System<CanvasSystem>();
}

EventSystem& EventSystem::current() { return World::Current().System<EventSystem>(); }

void EventSystem::BeginFrame() {
    const InputSystem& input = World::Current().System<InputSystem>();
    // While there are touches the mouse is not processed at all.
    if (input.touchScreenPresent() && !input.touches().empty()) {
        std::set<int> seen;
        for (const Touch& touch : input.touches()) {
            seen.insert(touch.fingerId);
            PointerEventData& pointer = pointers_[touch.fingerId];
            pointer.pointerId = touch.fingerId;
            const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
            ProcessPointer(pointer, touch.position, touch.phase == TouchPhase::Began, ended);
        }
        // Finished touches are forgotten, but the mouse entry stays because its last position is
        // needed for the next delta.
        std::erase_if(pointers_, [&](const auto& p) { return !p.second.pressed && p.first != PointerEventData::kMouseId; });
        return;
    }
    PointerEventData& mouse = pointers_[PointerEventData::kMouseId];
    ProcessPointer(mouse, input.pointerPosition(), input.PointerWentDown(0), input.PointerWentUp(0));
    if (input.scrollDelta() != Vector2(0, 0)) Scroll(mouse, input.scrollDelta());
}

void EventSystem::ProcessPointer(PointerEventData& pointer, Vector2 position, bool wentDown, bool wentUp) {
    // A new press has no movement yet; the stored position may be left from somewhere else and
    // would give a false jump.
    pointer.delta = wentDown ? Vector2(0, 0) : position - pointer.position;
    pointer.position = position;
    SceneObject* hit = RaycastTop(position);
    pointer.pointerCurrentRaycast = hit;
    // A mouse button that goes down and up within one frame passes through all three steps, so a
    // quick click isn't lost.
    if (wentDown) Press(pointer, hit);
    if (pointer.pressed) Drag(pointer);
    if (wentUp && pointer.pressed) Release(pointer, hit);
}

void EventSystem::Press(PointerEventData& pointer, SceneObject* hit) {
    pointer.pressed = true;
    pointer.pressPosition = pointer.position;
    pointer.eligibleForClick = true;
    pointer.useDragThreshold = true;
    pointer.dragging = false;
    // Pressing outside the selected object clears the selection. This comes before the
    // pointer-down call, so a control that selects itself there stays selected.
    if (GetEventHandler<ISelectHandler>(hit) != selected_.alive()) SetSelectedGameObject(nullptr);
    SceneObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](auto& h) { h.OnPointerDown(pointer); });
    // An object that handles only clicks has no pointer-down handler, yet must be remembered as
    // pressed for Release to click it.
    pointer.pointerPress = press ? press : GetEventHandler<IPointerClickHandler>(hit);
    pointer.pointerDrag = GetEventHandler<IDragHandler>(hit);
    // A handler that clears useDragThreshold here lets the drag begin in this same frame.
    Execute<IInitializePotentialDragHandler>(pointer.pointerDrag.alive(),
                                             [&](auto& h) { h.OnInitializePotentialDrag(pointer); });
}

void EventSystem::Drag(PointerEventData& pointer) {
    SceneObject* drag = pointer.pointerDrag.alive();
    if (!drag) return;
    // Measured straight from the press point, not along the path: a move of (6, 8) has length 10
    // and just reaches the default threshold.
    const bool farEnough = glm::length(pointer.position - pointer.pressPosition) >= pixelDragThreshold;
    if (!pointer.dragging && (farEnough || !pointer.useDragThreshold)) {
        Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(pointer); });
        pointer.dragging = true;
        if (pointer.pointerPress.get() != drag) {  // a drag of something else ends the press
            Execute<IPointerUpHandler>(pointer.pointerPress.alive(), [&](auto& h) { h.OnPointerUp(pointer); });
            pointer.eligibleForClick = false;
            // With the press target cleared, Release won't send a second pointer-up.
            pointer.pointerPress = nullptr;
        }
    }
    // A drag that has begun but rests this frame sends nothing.
    if (pointer.dragging && pointer.delta != Vector2(0, 0))
        Execute<IDragHandler>(drag, [&](auto& h) { h.OnDrag(pointer); });
}

void EventSystem::Release(PointerEventData& pointer, SceneObject* hit) {
    SceneObject* press = pointer.pointerPress.alive();
    Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(pointer); });
    // Compares click handlers rather than the graphics hit, so going down on a button's label and
    // up on its background still counts as a click.
    if (press && pointer.eligibleForClick && GetEventHandler<IPointerClickHandler>(hit) == press)
        Execute<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(pointer); });
    if (pointer.dragging) Execute<IEndDragHandler>(pointer.pointerDrag.alive(), [&](auto& h) { h.OnEndDrag(pointer); });
    // Clearing pressed stops further drags and lets BeginFrame drop a finished touch.
    pointer.pressed = pointer.dragging = pointer.eligibleForClick = false;
    pointer.pointerPress = nullptr;
    pointer.pointerDrag = nullptr;
}

void EventSystem::Scroll(PointerEventData& pointer, Vector2 delta) {
    pointer.scrollDelta = delta;
    // Relies on ProcessPointer having just refreshed the raycast; the delta is cleared afterwards
    // so later events don't carry it.
    ExecuteHierarchy<IScrollHandler>(pointer.pointerCurrentRaycast.alive(), [&](auto& h) { h.OnScroll(pointer); });
    pointer.scrollDelta = Vector2(0, 0);
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    SceneObject* old = selected_.alive();
    if (old == object) return;
    // Stored before the handlers run, so they see the new selection, and selecting the same object
    // again from inside one returns at once.
    selected_ = object;
    if (old)
        for (auto* h : old->GetComponents<IDeselectHandler>()) h->OnDeselect();
    if (object)
        for (auto* h : object->GetComponents<ISelectHandler>()) h->OnSelect();
}

Camera* EventSystem::CameraOf(const Canvas& canvas) {
    if (canvas.isScreenSpace()) return nullptr;
    if (Camera* camera = canvas.worldCamera.alive()) return camera;
    return Camera::main();
}

Ray EventSystem::LineFor(const Canvas& canvas, Vector2 screenPoint, bool& anyDistance) const {
    Camera* camera = CameraOf(canvas);
    anyDistance = camera == nullptr;
    // Screen-space world units are pixels, so the screen point itself is the origin of a line
    // along +z.
    return camera ? camera->ScreenPointToRay(Vector3(screenPoint, 0)) : Ray{Vector3(screenPoint, 0), Vector3(0, 0, 1)};
}

std::vector<EventSystem::RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> results;
    for (Canvas* canvas : World::Current().System<CanvasSystem>().RootCanvasesTopFirst()) {
        bool anyDistance = true;
        const Ray line = LineFor(*canvas, screenPoint, anyDistance);
        std::vector<Graphic*> graphics;
        CollectGraphics(canvas->sceneObject(), graphics);
        // Drawing order is walked backwards to meet the top-most graphic first; as the canvases
        // also come top first, the whole result needs no sorting.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            float distance = 0;
            // A negative distance lies behind the camera and is refused, while a line without a
            // camera accepts graphics on either side of its origin.
            if ((*it)->Raycast(line.origin, line.direction, distance) && (anyDistance || distance >= 0))
                results.push_back(RaycastResult{&(*it)->sceneObject(), *it});
        }
    }
    return results;
}

SceneObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    auto results = RaycastAll(screenPoint);
    return results.empty() ? nullptr : results.front().object.get();
}

Vector2 EventSystem::WorldToScreenPoint(const Canvas& canvas, const Vector3& worldPoint) const {
    // The root canvas decides the mode and camera, so a nested canvas's own settings are not
    // consulted.
    Camera* camera = CameraOf(*canvas.rootCanvas());
    return Vector2(camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint);
}

bool EventSystem::ScreenPointToLocal(const RectTransform& rect, Vector2 screenPoint, Vector2& local) const {
    Canvas* canvas = rect.sceneObject().GetComponentInParent<Canvas>();
    if (!canvas) return false;
    bool anyDistance = true;
    // Uses the root's line as hit testing does, so a converted point agrees with what the pointer
    // hits.
    const Ray line = LineFor(*canvas->rootCanvas(), screenPoint, anyDistance);
    float distance = 0;
    return rect.LineToLocal(line.origin, line.direction, local, distance);
}

}  // namespace engine
