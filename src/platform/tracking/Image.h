#pragma once
// A plain 8-bit picture that crosses the library's public boundary without OpenCV.
#include <cstdint>
#include <string>
#include <vector>

namespace tracking {

/// An 8-bit picture, grey (1 channel) or RGB (3 channels), rows packed without padding.
struct Image {
    int width = 0;     ///< Width in pixels.
    int height = 0;    ///< Height in pixels.
    int channels = 0;  ///< 1 (grey) or 3 (RGB).
    std::vector<std::uint8_t> pixels;  ///< width * height * channels bytes, row by row.

    /// True when the picture holds no pixels.
    bool Empty() const { return pixels.empty(); }
};

/// Reads a PNG/JPEG/... file as RGB; an empty image and `error` set when it cannot be read.
Image LoadImageFile(const std::string& path, std::string& error);

/// Writes an image to a file (format from the extension); false and `error` set on failure.
bool SaveImageFile(const Image& image, const std::string& path, std::string& error);

}  // namespace tracking
