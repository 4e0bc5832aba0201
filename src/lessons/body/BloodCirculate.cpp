/*
 * Sets the speed from the seconds since Start; abs keeps it from going negative, so amp 2 gives 0
 * to 2.
 */
#include "lessons/body/BloodCirculate.h"

#include <cmath>

#include "platform/engine/Time.h"

void BloodCirculate::Start() { startTime_ = engine::Time::time(); }

void BloodCirculate::Update() {
    if (!blood) return;
    const auto t = static_cast<float>(engine::Time::time() - startTime_);
    blood->settings.simulationSpeed = std::abs(amp * std::sin(freq * t));
}
