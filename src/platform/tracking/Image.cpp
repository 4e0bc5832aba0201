/*
 * Moves pictures between disk and the RGB Image struct. OpenCV codes and decodes colour in BGR
 * order, so both directions swap red and blue. Failure shows in the return value and in `error`,
 * which is left untouched on success.
 */
#include "platform/tracking/Image.h"

#include "platform/tracking/CvImage.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace tracking {

Image LoadImageFile(const std::string& path, std::string& error) {
    cv::Mat bgr = cv::imread(path, cv::IMREAD_COLOR);
    if (bgr.empty()) {
        error = "cannot read image " + path;
        return {};
    }
    cv::Mat rgb;
    cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    return FromMat(rgb);
}

bool SaveImageFile(const Image& image, const std::string& path, std::string& error) {
    cv::Mat mat = AsMat(image);
    if (mat.empty()) {
        error = "cannot write an empty image to " + path;
        return false;
    }
    cv::Mat out = mat;
    if (mat.channels() == 3) cv::cvtColor(mat, out, cv::COLOR_RGB2BGR);
    // imwrite throws when no encoder fits the extension but returns false when the write itself
    // fails, so both outcomes have to end in `error`.
    try {
        if (cv::imwrite(path, out)) return true;
    } catch (const cv::Exception& e) {
        error = "cannot write image " + path + ": " + e.what();
        return false;
    }
    error = "cannot write image " + path;
    return false;
}

}  // namespace tracking
