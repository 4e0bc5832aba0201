/*
 * Turns the mobile by a sine that weakens with the time since spinStart_, the one value that Start
 * and a tap set.
 */
#include "lessons/motion/HangingMobileSpinning.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

// Backdated by 100 seconds, the divisor is 110: at amplitude 100 a frame turns less than 1 degree.
void HangingMobileSpinning::Start() { spinStart_ = engine::Time::time() - 100; }

void HangingMobileSpinning::OnMouseDown() { spinStart_ = engine::Time::time(); }

void HangingMobileSpinning::Update() {
    if (frequency == 0) return;  // a swing of no length would turn it by NaN degrees
    const auto e = static_cast<float>(engine::Time::time() - spinStart_);
    const float degrees = amplitude / (e + 10) * std::sin(e * 2 * std::numbers::pi_v<float> / frequency);
    transform().Rotate(engine::Vector3(0, 1, 0), degrees);
}
