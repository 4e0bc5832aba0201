#pragma once
// The pose of a target in camera space.
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace tracking {

/// Rotation and translation of a target in camera space, in the target's printed units.
/// Camera space follows the vision convention: x right, y down, z forward (into the scene).
/// The target's own frame has its origin at the page centre, x to the page's right,
/// y towards the page's bottom edge and z into the page.
struct Pose {
    glm::mat3 rotation{1.0f};     ///< Columns are the target's axes in camera space.
    glm::vec3 translation{0.0f};  ///< The target's centre in camera space.

    /// The 4x4 rigid transform from target to camera space.
    glm::mat4 Matrix() const {
        glm::mat4 m(rotation);
        m[3] = glm::vec4(translation, 1.0f);
        return m;
    }

    /// Maps a point on the target (printed units) into camera space.
    glm::vec3 Apply(const glm::vec3& p) const { return rotation * p + translation; }
};

}  // namespace tracking
