#pragma once
// ORB features for reference pages and camera frames, at matching scales.
#include "platform/tracking/FeatureSet.h"

#include <opencv2/core.hpp>

#include <vector>

namespace tracking {

/// Extracts the features the recogniser compares: the reference side covers a wide range of
/// scales with an even share per level; the frame side covers a band of levels per call.
class FeatureExtractor {
public:
    static constexpr int kWorkingSize = 400;      ///< Long side of a reference page in pixels.
    static constexpr int kPictureSize = 240;      ///< Long side of the stored reference picture.
    static constexpr int kReferenceLevels = 8;    ///< Scales 1 down to 1/1.2^7 of the reference.
    static constexpr int kFeaturesPerLevel = 40;  ///< Reference features kept per level.
    static constexpr float kTiltSqueeze = 0.6f;    ///< Page squeezed as when tilted by about 53 degrees.
    static constexpr int kTiltLevels = 6;          ///< Scales of each squeezed view.
    static constexpr int kTiltFeaturesPerLevel = 20;  ///< Features kept per level of a squeezed view.
    static constexpr int kFrameLevels = 6;        ///< Frame scales 1 down to 1/1.2^5.
    static constexpr float kScaleStep = 1.2f;     ///< Ratio between neighbouring levels.

    /// The grey page scaled so that its long side is `size` pixels.
    static cv::Mat WorkingImage(const cv::Mat& gray, int size = kWorkingSize);

    /// Reference features of a working-size page, positions in its pixels: the page as it
    /// faces the camera over kReferenceLevels scales, then squeezed vertically and
    /// horizontally (steep views) over kTiltLevels scales.
    static FeatureSet Reference(const cv::Mat& working);

    /// Frame features for levels [firstLevel, firstLevel + levelCount) (negative levels are
    /// the frame enlarged, for small pages), positions in frame pixels,
    /// spread over the frame (half of `maxFeatures` is shared out evenly over its parts, the
    /// strongest corners take the rest); `mask` (same size as the frame, or empty) excludes
    /// zero pixels.
    static FeatureSet Frame(const cv::Mat& gray, int firstLevel, int levelCount, int maxFeatures,
                            const cv::Mat& mask = {});

    /// All features of an image up to `maxFeatures` over the usual pyramid (used for rating pages).
    static FeatureSet Dense(const cv::Mat& gray, int maxFeatures);
};

}  // namespace tracking
