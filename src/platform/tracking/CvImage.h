#pragma once
// Private bridge between tracking::Image and OpenCV matrices (never included by public headers).
#include "platform/tracking/Image.h"

#include <opencv2/core.hpp>

namespace tracking {

/// A cv::Mat header over the image's pixels (no copy; valid while the image lives).
cv::Mat AsMat(const Image& image);

/// A copy of an 8-bit grey or RGB matrix as an Image.
Image FromMat(const cv::Mat& mat);

/// The image as an 8-bit grey matrix (a header when it already is grey, a conversion otherwise).
cv::Mat ToGray(const Image& image);

}  // namespace tracking
