#pragma once
// The drag-and-drop games: the first finger going down on a pickable object picks
// it (the game closes its colliders and shows the floor plane); moving the finger
// over the object named "HitPlane" drags it along the page (x and z, as the frog
// game places its flies) at the game's height;
// lifting the finger drops it. A touch the system cancels drops it too, so a drag
// never waits for a release that cannot come.
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Camera.h"

class DragAndDropGame : public engine::Behaviour {
public:
    /// The script camera (the first enabled camera when it was created).
    engine::Ref<engine::Camera> mainCam;
    bool canInput = true;
    bool isPicked = false;
    ObjectRef pickObj;
    /// The picked object's local position when it was picked.
    engine::Vector3 startPos{0};
    /// Shown only while something is dragged.
    ObjectRef floorPlane;

    void Awake() override;
    void Update() override;

    /// Enables or disables the colliders of the objects given.
    static void SetCollidersEnabled(const std::vector<ObjectRef>& objects, bool enabled);

protected:
    explicit DragAndDropGame(float height) : height_(height) {}
    /// The object to drag when a touch begins on hit, or null when hit is not pickable.
    virtual engine::SceneObject* PickFor(engine::SceneObject& hit) = 0;
    /// Called once the object is picked (its colliders are the game's to close).
    virtual void OnPicked() = 0;
    /// Called when the finger lifts at a screen point; the floor is hidden already.
    virtual void OnDropped(engine::Vector2 screenPoint) = 0;
    /// Puts the picked object back where it was picked.
    void ReturnToStart();

    template <class T>
    static void DescribeDrag(engine::TypeBuilder<T>& t) {
        PAGELUME_FIELDS(t, floorPlane);
    }

private:
    void Pick(engine::Vector2 screenPoint);
    void Drag(engine::Vector2 screenPoint);
    float height_;
};
