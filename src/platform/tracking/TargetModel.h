#pragma once
// What the recogniser and tracker know of one image target.
#include <opencv2/core.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tracking {

/// One image target: printed size and reference features at working resolution.
struct TargetModel {
    std::string name;          ///< As written in the dataset, case kept.
    float width = 0;           ///< Printed width in scene units.
    float height = 0;          ///< Printed height in scene units.
    int imageWidth = 0;        ///< Reference picture width in pixels.
    int imageHeight = 0;       ///< Reference picture height in pixels.
    std::vector<cv::Point2f> points;   ///< Feature positions in reference pixels.
    cv::Mat descriptors;               ///< One 32-byte row per point.
    std::vector<std::uint32_t> words;  ///< Vocabulary word of each point.
};

}  // namespace tracking
