/*
 * Shows the touch block while the first touch is down and moves it to the point its ray hits.
 */
#include "lessons/minigames/CloudTouch.h"

#include "lessons/common/LessonTap.h"
#include "lessons/common/PagePoint.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"

using namespace engine;

void CloudTouch::Awake() { mainCam = LessonTap::FirstCamera(); }

void CloudTouch::Update() {
    const bool down = Input::touchCount() > 0 && Input::GetTouch(0).phase != TouchPhase::Ended &&
                      Input::GetTouch(0).phase != TouchPhase::Canceled;
    ObjectSwitch::SetShown(TouchBlock, down);
    if (!down || !mainCam || !TouchBlock) return;
    // Without a hit the block stays shown where it last was.
    if (const auto hit = LessonTap::RayAt(*mainCam, Input::GetTouch(0).position)) {
        const Vector3 p = PagePoint(transform(), hit->point);
        // The page point is scaled by ten: x 0.3 becomes 3.
        TouchBlock->transform().SetLocalPosition(Vector3(10 * p.x, 0, 10 * p.z));
    }
}
