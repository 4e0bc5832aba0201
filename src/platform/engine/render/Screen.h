#pragma once
// The size of the screen image in pixels: the window's drawable size, the
// offscreen image's, or (headless, nothing drawn) the size asked for at start-up.
#include <glm/vec2.hpp>

namespace engine {

struct Screen {
    static int width();
    static int height();
    static glm::ivec2 size();
    /// Set by the render system when the window or offscreen image changes.
    static void SetSize(glm::ivec2 size);
};

}  // namespace engine
