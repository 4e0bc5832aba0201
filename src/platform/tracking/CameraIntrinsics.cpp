/*
 * Builds pinhole intrinsics from a field of view or a calibration file and adapts them to other
 * picture sizes. Pixel centres lie on whole coordinates throughout, which is where the half-pixel
 * terms come from.
 */
#include "platform/tracking/CameraIntrinsics.h"

#include <opencv2/core.hpp>

#include <cmath>
#include <filesystem>

namespace tracking {

CameraIntrinsics CameraIntrinsics::FromFieldOfView(int width, int height, double horizontalFovDegrees) {
    CameraIntrinsics k;
    k.width = width;
    k.height = height;
    // Half the width over the tangent of half the angle: 640 pixels at 60 degrees give 320 /
    // 0.57735 = 554.256. Using it for both axes assumes square pixels.
    k.fx = k.fy = 0.5 * width / std::tan(0.5 * horizontalFovDegrees * CV_PI / 180.0);
    k.cx = 0.5 * (width - 1);
    k.cy = 0.5 * (height - 1);
    return k;
}

std::optional<CameraIntrinsics> CameraIntrinsics::LoadCalibration(const std::string& path, std::string& error) {
    if (!std::filesystem::is_regular_file(path)) {
        error = "calibration file " + path + " does not exist";
        return std::nullopt;
    }
    try {
        cv::FileStorage fs(path, cv::FileStorage::READ);
        cv::Mat m;
        fs["camera_matrix"] >> m;
        int w = 0, h = 0;
        fs["image_width"] >> w;
        fs["image_height"] >> h;
        // A missing entry leaves the matrix empty or the size 0, so this catches absent as well as
        // misshapen values.
        if (m.rows != 3 || m.cols != 3 || w <= 0 || h <= 0) {
            error = "calibration file " + path + " lacks camera_matrix, image_width or image_height";
            return std::nullopt;
        }
        // The reads below need doubles, while the file may hold another element type.
        m.convertTo(m, CV_64F);
        CameraIntrinsics k;
        k.width = w;
        k.height = h;
        k.fx = m.at<double>(0, 0);
        k.fy = m.at<double>(1, 1);
        k.cx = m.at<double>(0, 2);
        k.cy = m.at<double>(1, 2);
        // Written as a negation so that NaN is rejected too.
        if (!(k.fx > 0 && k.fy > 0)) {
            error = "calibration file " + path + " has a non-positive focal length";
            return std::nullopt;
        }
        return k;
    } catch (const cv::Exception& e) {
        error = "calibration file " + path + " cannot be read: " + e.what();
        return std::nullopt;
    }
}

CameraIntrinsics CameraIntrinsics::Scaled(int newWidth, int newHeight) const {
    CameraIntrinsics k = *this;
    double sx = static_cast<double>(newWidth) / width;
    double sy = static_cast<double>(newHeight) / height;
    k.width = newWidth;
    k.height = newHeight;
    k.fx *= sx;
    k.fy *= sy;
    // Scaling is done from the picture's edge, half a pixel before the first centre: 319.5 at half
    // size gives 320 * 0.5 - 0.5 = 159.5, the middle of 320 pixels.
    k.cx = (cx + 0.5) * sx - 0.5;
    k.cy = (cy + 0.5) * sy - 0.5;
    return k;
}

double CameraIntrinsics::VerticalFovDegrees() const {
    // Reverses the focal length formula for the height: 480 pixels at 554.256 give about 46.8
    // degrees.
    return 2.0 * std::atan(0.5 * height / fy) * 180.0 / CV_PI;
}

}  // namespace tracking
