/*
 * Converts hue, saturation and value to RGB by splitting the colour wheel into six sectors, and
 * draws random colours through the same conversion.
 */
#include "platform/engine/ColorHsv.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Random.h"

namespace engine {

Color ColorFromHsv(float hue, float saturation, float value) {
    // Subtracting the floor wraps the hue: -0.25 becomes 0.75, so h is 4.5, sector 4 and f 0.5.
    const float h = (hue - std::floor(hue)) * 6;
    const float s = std::clamp(saturation, 0.0f, 1.0f);
    const float v = std::clamp(value, 0.0f, 1.0f);
    // A tiny negative hue can round up to a full turn, making h 6; the remainder maps it to sector
    // 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

Color RandomColorHsv(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                     float valueMax) {
    const float hue = Random::Range(hueMin, hueMax);
    const float saturation = Random::Range(saturationMin, saturationMax);
    const float value = Random::Range(valueMin, valueMax);
    return ColorFromHsv(hue, saturation, value);
}

}  // namespace engine
