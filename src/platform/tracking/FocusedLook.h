#pragma once
// A closer look at one part of the frame: described again, enlarged, with a feature budget
// of its own.
#include "platform/tracking/FeatureSet.h"

#include <opencv2/core.hpp>

namespace tracking {

/// The frame's parts that the search looks at closer, one after the other: a page covering
/// a small part of a busy frame gets few of the frame's features, and those at scales below
/// the reference's; described again over a part of the frame, enlarged, it gets several
/// times as many at the reference's scales.
class FocusedLook {
public:
    static constexpr int kColumns = 3, kRows = 2;  ///< The frame's parts, overlapping.
    static constexpr int kParts = kColumns * kRows;  ///< Parts of the frame looked at in turn.
    static constexpr int kFeatures = 500;   ///< Features of one look.
    static constexpr int kFirstLevel = -2;  ///< The part enlarged by 1.2^2 (FeatureExtractor::Frame's levels).
    static constexpr int kLevels = 3;       ///< Scales of one look, from 1.44 to 1.

    /// Part `part` (0 to kParts - 1) of a frame of the given size.
    static cv::Rect Part(int part, cv::Size frameSize);

    /// The features of a part of the frame, positions in frame pixels; `mask` (frame size, or
    /// empty) excludes zero pixels.
    static FeatureSet Features(const cv::Mat& gray, cv::Rect part, const cv::Mat& mask);

    /// The work of describing a part, in descriptor comparisons' worth (the unit of the
    /// search's work budget).
    static long Work(cv::Rect part);
};

}  // namespace tracking
