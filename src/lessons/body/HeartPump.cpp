/*
 * Adds a sine step to the current x and y scale each frame, so the steps build up over half a
 * period and are taken back in the next; z is untouched.
 */
#include "lessons/body/HeartPump.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void HeartPump::Start() { startTime_ = engine::Time::time(); }

void HeartPump::Update() {
    const float beat = force * std::sin(rate * static_cast<float>(engine::Time::time() - startTime_));
    engine::Transform& t = transform();
    t.SetLocalScale(t.localScale() + engine::Vector3(beat, beat, 0));
}
