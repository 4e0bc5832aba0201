#pragma once

#include <glm/vec3.hpp>

namespace paths {

// A place on a path with its frame: forward along the path, up as the points'
// up directions give it (made square to forward), right = up x forward.
struct PathPoint {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
};

}  // namespace paths
