#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A picture as 8-bit RGBA pixels, rows from top to bottom, no padding.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width x height x 4 bytes
};

}  // namespace engine
