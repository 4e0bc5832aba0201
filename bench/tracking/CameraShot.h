#pragma once
// A real picture filmed by a simulated hand-held camera: the page warped into a 640 x 480
// frame over a busy table, with the faults of a cheap webcam, and its true corners.
#include <opencv2/core.hpp>

#include <array>
#include <cstdint>

namespace tracking::bench {

/// Where the page is and what the camera does to the picture.
struct ShotSettings {
    double widthShare = 0.4;   ///< Page width as a share of the frame width (facing the camera).
    double tiltDegrees = 0;    ///< About the page's horizontal axis (top edge away).
    double turnDegrees = 0;    ///< About its vertical axis.
    double rollDegrees = 0;    ///< In the picture.
    cv::Point2d centre{0.5, 0.5};  ///< Page centre, share of the frame.
    double defocusSigma = 0;   ///< Gaussian blur of the whole picture, pixels.
    double motionBlur = 0;     ///< Length of a straight smear, pixels.
    double motionAngle = 0;    ///< Its direction, degrees.
    double noiseSigma = 3;     ///< Sensor noise, grey levels.
    int jpegQuality = 80;      ///< Compression of the delivered picture (0: none).
    double lensK = -0.015;     ///< Radial (barrel) distortion at the frame corner's radius.
    double lightSlope = 0.25;  ///< Uneven light: gain varies by this much across the frame.
    double glare = 0;          ///< Brightness of a glare spot on the page (0: none).
    double curl = 0.004;       ///< Paper bowing, share of the page width.
    bool showPage = true;      ///< False: the empty table only.
};

/// One rendered frame and the true page corners in it (TL, TR, BR, BL; pixel edges).
struct Shot {
    cv::Mat gray;
    std::array<cv::Point2f, 4> corners;
};

/// Renders `page` (grey) over `background` (grey, any size); `seed` decides the noise, the
/// background crop and the light.
Shot RenderShot(const cv::Mat& page, const cv::Mat& background, const ShotSettings& settings, std::uint64_t seed);

}  // namespace tracking::bench
