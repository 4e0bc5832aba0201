/*
 * Combines two ways of turning objModel: a steady spin in Update and a direct turn through
 * RotateModel as the first touch moves. isPaused carries the touch state from one frame to the
 * next and holds back only the spin.
 */
#include "toolkit/ModelRotator.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"

void ModelRotator::Describe(engine::TypeBuilder<ModelRotator>& t) {
    t.Field("enabled", &ModelRotator::enabled);
    PAGELUME_FIELDS(t, objModel, revolveSpeed);
    PAGELUME_OPERATIONS(t, RotateModel);
}

void ModelRotator::Awake() { isPaused = false; }

void ModelRotator::Update() {
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) isPaused = true;
        if (touch.phase == engine::TouchPhase::Moved) RotateModel(touch.deltaPosition.x);
        if (touch.phase == engine::TouchPhase::Ended) isPaused = false;
    }
    if (!isPaused && objModel)
        objModel->transform().Rotate(engine::Vector3(0, 1, 0), revolveSpeed * engine::Time::deltaTime());
}

void ModelRotator::RotateModel(float deltaAngle) {
    if (!objModel) return;
    // Wraps once past either end: a yaw of 10 with a delta of 30 gives -20, stored as 340.
    float y = objModel->transform().localEulerAngles().y - deltaAngle;
    if (y < 0) y += 360;
    if (y > 360) y -= 360;
    objModel->transform().SetLocalEulerAngles({0, y, 0});
}
