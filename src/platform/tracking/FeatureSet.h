#pragma once
// Features of one picture.
#include <opencv2/core.hpp>

#include <vector>

namespace tracking {

/// Keypoint positions with their 32-byte descriptors (one row each).
struct FeatureSet {
    std::vector<cv::Point2f> points;  ///< In the pixel coordinates of the image they came from.
    cv::Mat descriptors;              ///< CV_8U, 32 columns, one row per point.
};

}  // namespace tracking
