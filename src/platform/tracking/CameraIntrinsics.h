#pragma once
// Pinhole intrinsics of the camera picture.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>

namespace tracking {

/// Focal lengths and principal point in pixels for a picture of a given size (no distortion).
struct CameraIntrinsics {
    int width = 640;         ///< Picture width in pixels.
    int height = 480;        ///< Picture height in pixels.
    double fx = 554.256;     ///< Horizontal focal length in pixels.
    double fy = 554.256;     ///< Vertical focal length in pixels.
    double cx = 319.5;       ///< Principal point, x.
    double cy = 239.5;       ///< Principal point, y.

    /// Intrinsics of an ideal camera with the given horizontal field of view in degrees.
    static CameraIntrinsics FromFieldOfView(int width, int height, double horizontalFovDegrees);

    /// Reads an OpenCV calibration file (YAML/XML with camera_matrix, image_width,
    /// image_height); nothing and `error` set when the file is missing or malformed.
    static std::optional<CameraIntrinsics> LoadCalibration(const std::string& path, std::string& error);

    /// The same camera for a picture scaled to another size.
    CameraIntrinsics Scaled(int newWidth, int newHeight) const;

    /// Vertical field of view in degrees (what a rendering camera needs).
    double VerticalFovDegrees() const;

    /// Projects a camera-space point (z > 0) to pixel coordinates.
    glm::vec2 Project(const glm::vec3& p) const {
        return {static_cast<float>(fx * p.x / p.z + cx), static_cast<float>(fy * p.y / p.z + cy)};
    }
};

}  // namespace tracking
