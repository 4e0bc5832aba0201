/*
 * Converts between Image and cv::Mat, sharing pixels on the way in and copying them on the way
 * out.
 */
#include "platform/tracking/CvImage.h"

#include <opencv2/imgproc.hpp>

namespace tracking {

cv::Mat AsMat(const Image& image) {
    if (image.Empty()) return {};
    int type = image.channels == 3 ? CV_8UC3 : CV_8UC1;
    // cv::Mat takes no const pixels, so the cast is needed; writing through the result would
    // change the image.
    return cv::Mat(image.height, image.width, type, const_cast<std::uint8_t*>(image.pixels.data()));
}

Image FromMat(const cv::Mat& mat) {
    Image out;
    if (mat.empty()) return out;
    // An Image has no gaps between rows, so a matrix with padded rows is packed by cloning.
    cv::Mat packed = mat.isContinuous() ? mat : mat.clone();
    out.width = packed.cols;
    out.height = packed.rows;
    out.channels = packed.channels();
    out.pixels.assign(packed.datastart, packed.dataend);
    return out;
}

cv::Mat ToGray(const Image& image) {
    cv::Mat mat = AsMat(image);
    if (mat.empty() || mat.channels() == 1) return mat;
    cv::Mat gray;
    cv::cvtColor(mat, gray, cv::COLOR_RGB2GRAY);
    return gray;
}

}  // namespace tracking
