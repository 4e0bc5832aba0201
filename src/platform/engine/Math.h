#pragma once
// Vector, quaternion and matrix types of the engine (GLM underneath).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

/// Rotation from Euler angles in degrees, applied Z, then X, then Y (as editors do).
Quaternion QuaternionFromEuler(const Vector3& degrees);
/// Euler angles in degrees (each in 0..360) of a rotation; the inverse of QuaternionFromEuler.
Vector3 EulerFromQuaternion(const Quaternion& q);
/// Rotation turning +Z toward forward with +Y as near to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
/// Rotation of the given degrees about an axis.
Quaternion AngleAxis(float degrees, const Vector3& axis);

}  // namespace engine
