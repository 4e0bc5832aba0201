#pragma once

namespace engine {

// Where a video player puts its pictures.
enum class VideoRenderMode {
    RenderTexture = 0,    // only into its texture, which screens in the scene show
    CameraNearPlane = 1,  // also drawn over the target camera's view, on its near plane
};

}  // namespace engine
