/*
 * Computes a track's value at a time by finding the two keys around it and blending them as the
 * interpolation asks.
 */
#include "platform/engine/animation/AnimationTrack.h"

#include <algorithm>

namespace engine {

namespace {

// Keys store x, y, z, w, but the quaternion constructor takes w first.
Quaternion AsQuaternion(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
Vector4 AsVector(const Quaternion& q) { return Vector4(q.x, q.y, q.z, q.w); }

}  // namespace

Vector4 AnimationTrack::Sample(float time) const {
    if (times.empty() || values.size() < times.size()) return Vector4(0);
    if (times.size() == 1 || time <= times.front()) return values.front();
    if (time >= times.back()) return values[times.size() - 1];
    // The checks above leave a time between the first and last key, so k + 1 exists. With keys at
    // 0, 1, 3 and time 2, k is 1 and u is 0.5. Among keys at the same time the last one wins.
    const size_t k = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
    const float dt = times[k + 1] - times[k];
    const float u = dt > 0 ? (time - times[k]) / dt : 1.0f;
    const Vector4& a = values[k];
    const Vector4& b = values[k + 1];
    switch (interpolation) {
        case Interpolation::Step: return a;
        case Interpolation::Linear:
            if (IsRotation()) return AsVector(glm::slerp(AsQuaternion(a), AsQuaternion(b), u));
            return a + (b - a) * u;
        case Interpolation::CubicSpline: {
            if (inTangents.size() < times.size() || outTangents.size() < times.size()) return a + (b - a) * u;
            const float u2 = u * u, u3 = u2 * u;
            // Cubic Hermite; tangents are per second, hence the factor dt.
            const Vector4 p = (2 * u3 - 3 * u2 + 1) * a + (u3 - 2 * u2 + u) * dt * outTangents[k] +
                              (-2 * u3 + 3 * u2) * b + (u3 - u2) * dt * inTangents[k + 1];
            return IsRotation() ? AsVector(glm::normalize(AsQuaternion(p))) : p;
        }
    }
    return a;
}

}  // namespace engine
