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
    /// Page corners in the picture (top-left, top-right, bottom-right, bottom-left), smoothed.
    /// Pixel coordinates have pixel centres at whole numbers, so the picture spans -0.5 to
    /// width - 0.5; the corners are the page's outer edges, not its corner pixels' centres.
    std::array<glm::vec2, 4> corners{};
    int points = 0;                     ///< Points the pose rests on (0 while predicted).
    /// The measured (unsmoothed) homography from page coordinates to picture pixels, row by
    /// row: page (0, 0) is its top-left edge, (1, 1) its bottom-right edge. While predicted,
    /// the last measured one.
    std::array<double, 9> pageToFrame{};
};

}  // namespace tracking
