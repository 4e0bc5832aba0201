#pragma once
// A target found in a frame.
#include "platform/tracking/TargetKey.h"

#include <opencv2/core.hpp>

namespace tracking {

/// A target found in a frame: homography from reference pixels to frame pixels.
struct Detection {
    TargetKey key;            ///< Which target.
    cv::Matx33d homography;   ///< Reference pixels to frame pixels.
    int inliers = 0;          ///< Matches consistent with the homography.
};

}  // namespace tracking
