/*
 * Builds curves from keys and evaluates them: Evaluate handles the ends first, then finds the two
 * keys around the time and blends their values and tangents.
 */
#include "platform/engine/AnimationCurve.h"

#include <algorithm>

#include "platform/engine/TypeBuilder.h"

namespace engine {

void Keyframe::Describe(TypeBuilder<Keyframe>& t) { PAGELUME_FIELDS(t, time, value, inTangent, outTangent); }
void AnimationCurve::Describe(TypeBuilder<AnimationCurve>& t) { PAGELUME_FIELDS(t, keys); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; a flat slope is used and the curve becomes a step from v0
    // to v1 just after t0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than time, which relies on sorted keys. For a time
    // between the end keys it has a neighbour before it; among keys with equal times, the last one
    // starts the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
    // EaseInOut(0, 0, 2, 10) at 0.5 has s = 0.25 and h01 = 0.15625, giving 1.5625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
