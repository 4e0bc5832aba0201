#pragma once
// The true pose of a page in a synthetic frame.
#include "platform/tracking/Pose.h"

#include <glm/vec2.hpp>

#include <array>
#include <string>

namespace tracking {

/// Where one page truly is in a synthetic frame.
struct TruePose {
    std::string name;                   ///< The page.
    Pose pose;                          ///< Its pose in camera space.
    std::array<glm::vec2, 4> corners{};  ///< Its corners in the picture (TL, TR, BR, BL).
};

}  // namespace tracking
