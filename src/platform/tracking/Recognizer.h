#pragma once
// Finds which targets of the active datasets appear in a frame: a word-index query picks
// candidates, feature matching with a homography confirms them.
#include "platform/tracking/DataSetContent.h"
#include "platform/tracking/Detection.h"
#include "platform/tracking/FeatureExtractor.h"
#include "platform/tracking/TargetKey.h"

#include <opencv2/core.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace tracking {

/// The recognition step over all active datasets.
class Recognizer {
public:
    static constexpr int kMinInliers = 12;  ///< Matches needed to accept a detection.

    /// Up to `count` best-scoring targets for the features of a frame of `frameSize`,
    /// skipping `excluded` ones.
    static std::vector<TargetKey> Candidates(const std::vector<const DataSetContent*>& sets, const FeatureSet& frame,
                                             cv::Size frameSize, int count,
                                             const std::function<bool(const TargetKey&)>& excluded);

    /// Matches the frame's features to one target and checks the geometry.
    static std::optional<Detection> Verify(const TargetKey& key, const FeatureSet& frame, cv::Size frameSize);

    /// The page corners of a homography (top-left, top-right, bottom-right, bottom-left).
    static std::vector<cv::Point2f> Corners(const TargetModel& model, const cv::Matx33d& homography);

    /// True when the corners form a plausible view of a page in a frame of the given size.
    static bool PlausibleQuad(const std::vector<cv::Point2f>& corners, cv::Size frameSize);
};

}  // namespace tracking
