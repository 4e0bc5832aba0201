#pragma once
// Pixels of a decoded picture, before any texture is made of them, and the one
// decoder of pictures that come from files, bundles and servers.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Result.h"

namespace engine {

/// A picture decoded to 8-bit RGBA, rows from the top, no padding.
struct DecodedImage {
    int width = 0;                      ///< pixels per row
    int height = 0;                     ///< rows
    std::vector<std::uint8_t> pixels;   ///< width * height * 4 bytes

    /// Whether a picture was decoded.
    bool IsEmpty() const { return width == 0 || height == 0; }
};

/// The largest picture decoded: a side, and all its pixels (a 40-megapixel photo).
inline constexpr int kMaxImageSide = 8192;
inline constexpr long long kMaxImagePixels = 40'000'000;

/// Decodes a PNG or JPEG file. Other formats, damaged files, and pictures larger
/// than the limits (which a few bytes can claim) are refused with the reason.
Result<DecodedImage> DecodeImage(std::span<const std::uint8_t> encoded);

}  // namespace engine
