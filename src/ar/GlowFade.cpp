/*
 * Steps a colour part of the way to its target and snaps it once near, because fractional steps
 * alone might never land exactly on it.
 */
#include "ar/GlowFade.h"

#include <algorithm>
#include <cmath>

bool StepGlowFade(engine::Color& current, const engine::Color& target, float t) {
    // With t at 0.25, a channel going from 0 to 1 reaches 0.25, then 0.4375.
    current = engine::Color::Lerp(current, target, std::min(t, 1.0f));
    constexpr float kOneStep = 1.0f / 255.0f;
    const bool close = std::abs(current.r - target.r) <= kOneStep && std::abs(current.g - target.g) <= kOneStep &&
                       std::abs(current.b - target.b) <= kOneStep && std::abs(current.a - target.a) <= kOneStep;
    if (close) current = target;
    return current == target;
}
