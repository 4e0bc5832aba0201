/*
 * Runs a one-finger drag as a small state machine over isPicked. Update sends the first touch to
 * Pick, Drag or the drop, and derived games decide through PickFor, OnPicked and OnDropped what
 * can be picked and what a drop means. Positions are kept in local space.
 */
#include "lessons/common/DragAndDropGame.h"

#include "lessons/common/LessonTap.h"
#include "lessons/common/PagePoint.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Collider.h"

using namespace engine;

void DragAndDropGame::Awake() { mainCam = LessonTap::FirstCamera(); }

void DragAndDropGame::Update() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began && canInput && !isPicked) {
        Pick(touch.position);
    } else if (isPicked && touch.phase == TouchPhase::Moved) {
        Drag(touch.position);
    } else if (isPicked && (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)) {
        isPicked = false;
        // Pick state and floor are reset before OnDropped, while pickObj stays set so that the
        // game can still call ReturnToStart.
        ObjectSwitch::SetShown(floorPlane, false);
        OnDropped(touch.position);
    }
}

void DragAndDropGame::Pick(Vector2 screenPoint) {
    if (!mainCam || LessonTap::OnScreenControl(screenPoint)) return;
    SceneObject* hit = LessonTap::HitAt(*mainCam, screenPoint);
    SceneObject* picked = hit ? PickFor(*hit) : nullptr;
    if (!picked) return;
    pickObj = picked;
    // Taken before any drag moves the object, as ReturnToStart relies on it.
    startPos = picked->transform().localPosition();
    isPicked = true;
    OnPicked();
    ObjectSwitch::SetShown(floorPlane, true);
}

void DragAndDropGame::Drag(Vector2 screenPoint) {
    const auto hit = mainCam ? LessonTap::RayAt(*mainCam, screenPoint) : std::nullopt;
    // Off the plane the object keeps its last place. OnPicked has to close the object's own
    // colliders, or the ray can hit them instead of the plane.
    if (!hit || !pickObj || hit->sceneObject().name != "HitPlane") return;
    const Vector3 p = PagePoint(transform(), hit->point);
    // Only x and z follow the finger; the height stays fixed.
    pickObj->transform().SetLocalPosition(Vector3(p.x, height_, p.z));
}

void DragAndDropGame::ReturnToStart() {
    if (pickObj) pickObj->transform().SetLocalPosition(startPos);
}

void DragAndDropGame::SetCollidersEnabled(const std::vector<ObjectRef>& objects, bool enabled) {
    for (const ObjectRef& object : objects)
        if (object)
            for (Collider* collider : object->GetComponents<Collider>()) collider->SetEnabled(enabled);
}
