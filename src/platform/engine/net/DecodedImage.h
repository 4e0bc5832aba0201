#pragma once
// Pixels of a decoded picture, before any texture is made of them.
#include <cstdint>
#include <vector>

namespace engine {

/// A picture decoded to 8-bit RGBA, rows from the top, no padding.
struct DecodedImage {
    int width = 0;                      ///< pixels per row
    int height = 0;                     ///< rows
    std::vector<std::uint8_t> pixels;   ///< width * height * 4 bytes

    /// Whether a picture was decoded.
    bool IsEmpty() const { return width == 0 || height == 0; }
};

}  // namespace engine
