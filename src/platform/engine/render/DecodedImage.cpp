/*
 * Turns the bytes of a PNG or JPEG file into RGBA pixels. The checks run from cheap to costly,
 * signature, file size, then the dimensions in the header, and the pixels are decoded last; each
 * failure returns its reason in the Result.
 */
#include "platform/engine/render/DecodedImage.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string>

#include <stb_image.h>

namespace engine {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
    // The size is tested first because std::equal reads as many bytes as the magic has.
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

bool IsPngOrJpeg(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 8> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr std::array<std::uint8_t, 3> jpeg{0xFF, 0xD8, 0xFF};
    return StartsWith(bytes, png) || StartsWith(bytes, jpeg);
}

}  // namespace

Result<DecodedImage> DecodeImage(std::span<const std::uint8_t> encoded) {
    using Decoded = Result<DecodedImage>;
    if (!IsPngOrJpeg(encoded)) return Decoded::Fail("not a PNG or JPEG picture");
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (encoded.size() > static_cast<std::size_t>(INT_MAX)) return Decoded::Fail("the picture file is too large");
    const int size = static_cast<int>(encoded.size());
    int width = 0, height = 0, channels = 0;
    // Reads just the header, so the limits apply before memory for the pixels is allocated.
    if (!stbi_info_from_memory(encoded.data(), size, &width, &height, &channels))
        return Decoded::Fail(std::string("cannot decode the picture: ") + stbi_failure_reason());
    // Both limits are needed: 8192x8192 passes the side limit but has 67,108,864 pixels. Widening
    // first keeps the product from overflowing an int.
    if (width > kMaxImageSide || height > kMaxImageSide || static_cast<long long>(width) * height > kMaxImagePixels)
        return Decoded::Fail("a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                             " pixels is larger than this app reads (" + std::to_string(kMaxImageSide) +
                             " a side, " + std::to_string(kMaxImagePixels / 1'000'000) + " million in all)");
    // The 4 asks for RGBA whatever the file holds, which fixes the byte count used below.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(encoded.data(), size, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) return Decoded::Fail(std::string("cannot decode the picture: ") + stbi_failure_reason());
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
    return Decoded::Ok(std::move(image));
}

}  // namespace engine
