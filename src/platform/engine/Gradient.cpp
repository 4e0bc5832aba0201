/*
 * Samples a gradient by running the same piecewise-linear search twice, over the colour keys and
 * over the alpha keys, and joining the results. The two lists are independent and may differ in
 * length and times. Each must be in ascending time order, since the search stops at the first key
 * not before t and nothing here sorts.
 */
#include "platform/engine/Gradient.h"

#include <algorithm>

#include "platform/engine/TypeBuilder.h"

namespace engine {

void GradientColorKey::Describe(TypeBuilder<GradientColorKey>& t) { PAGELUME_FIELDS(t, color, time); }
void GradientAlphaKey::Describe(TypeBuilder<GradientAlphaKey>& t) { PAGELUME_FIELDS(t, alpha, time); }
void Gradient::Describe(TypeBuilder<Gradient>& t) { PAGELUME_FIELDS(t, colorKeys, alphaKeys); }

namespace {

// Piecewise-linear value of keys (time, value) at t, held outside the keys.
template <class Key, class Value, class Get, class Mix>
Value Blend(const std::vector<Key>& keys, float t, Value fallback, Get get, Mix mix) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        // Earlier keys have failed this test, so t lies past the previous one: keys at 0.2 and 0.6
        // with t = 0.3 give s = 0.25.
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float s = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return mix(get(keys[i - 1]), get(keys[i]), s);
        }
    }
    return get(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    Color rgb = Blend(colorKeys, t, Color::White(), [](const GradientColorKey& k) { return k.color; },
                      [](const Color& a, const Color& b, float s) { return Color::Lerp(a, b, s); });
    // Replaces the alpha blended from the colour keys, so alpha stored in a colour key has no
    // effect.
    rgb.a = Blend(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
                  [](float a, float b, float s) { return a + (b - a) * s; });
    return rgb;
}

}  // namespace engine
