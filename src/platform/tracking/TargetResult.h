#pragma once
// The state of one target after a frame.
#include "platform/tracking/Pose.h"
#include "platform/tracking/TrackingStatus.h"

#include <glm/vec2.hpp>

#include <array>
#include <string>

namespace tracking {

class DataSet;

/// Status and pose of one target that has, or just lost, a pose.
struct TargetResult {
    std::string name;                  ///< Target name as written in its dataset.
    const DataSet* dataSet = nullptr;  ///< The dataset it belongs to.
    TrackingStatus status = TrackingStatus::NO_POSE;  ///< Its status in this frame.
    Pose pose;                          ///< Valid when HasPose(status).
    std::array<glm::vec2, 4> corners{};  ///< Page corners in the picture (top-left, top-right,
                                        ///< bottom-right, bottom-left), in pixels.
    int points = 0;                     ///< Points the pose rests on (0 while predicted).
};

}  // namespace tracking
