/*
 * Converts between Euler degrees and quaternions, and builds look-at and axis rotations. Both
 * Euler functions rely on the product Y * X * Z, so a change of order in one must be matched in
 * the other.
 */
#include "platform/engine/Math.h"

#include <cmath>

namespace engine {
namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // Snaps rounding noise to zero: -0.0001 would otherwise come out as about 359.9999.
    if (d >= 359.9995f) d = 0.0f;
    return d;
}

}  // namespace

Quaternion QuaternionFromEuler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 EulerFromQuaternion(const Quaternion& q) {
    // Matrix of R = Ry * Rx * Rz; m[col][row] in GLM.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = -m[2][1];
    float x, y, z;
    // Near 90 degrees of X, cos x approaches zero and both atan2 calls below would work on
    // vanishing arguments.
    if (std::abs(sinX) < 0.99999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: fold Z into Y
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With z taken as 0, the first column is (cos y, 0, -sin y), which yields y alone.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // An up parallel to forward gives a zero cross product, which can't be normalized. X replaces
    // it, and Z serves when forward itself lies along X.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(1, 0, 0), f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    // The axis may have any length except zero, since normalize divides by it.
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

}  // namespace engine
