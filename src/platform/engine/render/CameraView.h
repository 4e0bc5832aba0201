#pragma once
// What a camera tells the renderers it draws: its matrices, where it stands and
// which way it looks, and the size of its image.
#include <glm/vec2.hpp>

#include "platform/engine/Math.h"

namespace engine {

class Camera;

struct CameraView {
    const Camera* camera = nullptr;
    Matrix4x4 view{1};        ///< world to GL eye space (looking down -z)
    Matrix4x4 projection{1};
    Vector3 position{0};
    Vector3 forward{0, 0, 1};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    glm::ivec2 pixelSize{1, 1};
    /// Screen pixels covered by one world unit at a distance of one unit (for
    /// choosing glyph raster sizes); for orthographic cameras, at any distance.
    float pixelsPerUnitAtOne = 1;
    bool orthographic = false;
};

}  // namespace engine
