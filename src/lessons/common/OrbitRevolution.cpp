/*
 * Turns the orbit pivot by time or by a drag. Update reads the first touch before it tests
 * pauseOrbit, so a touch stops the automatic turn in the frame it begins, and a lifted finger
 * restarts it in the same frame. Both ways of turning end in Turned.
 */
#include "lessons/common/OrbitRevolution.h"

#include "lessons/common/LessonMath.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/Input.h"

using namespace engine;

void OrbitRevolution::Update() {
    if (Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Began) pauseOrbit = true;
        if (touch.phase == TouchPhase::Moved) Revolve(touch.deltaPosition.x);
        // A touch the system takes away ends the drag like a lifted finger.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) pauseOrbit = false;
    }
    Transform* orbit = Orbit();
    if (pauseOrbit || !orbit) return;
    orbit->Rotate(Vector3(0, -revolveSpeed * Time::deltaTime(), 0));
    Turned(orbit->localEulerAngles().y);
}

void OrbitRevolution::Revolve(float d) {
    Transform* orbit = Orbit();
    if (!orbit) return;
    // The drag is subtracted: at 10 degrees, d = 30 gives -20, which wraps to 340.
    const float angle = LessonMath::Degrees360(orbit->localEulerAngles().y - d);
    orbit->SetLocalEulerAngles(Vector3(0, angle, 0));
    Turned(angle);
}

