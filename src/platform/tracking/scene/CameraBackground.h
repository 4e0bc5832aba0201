#pragma once
// The camera picture behind an engine camera: the picture the poses of this frame were
// found in, filling the camera's image with its aspect kept (the overflow cut off
// evenly), and the camera's projection matched to the picture's intrinsics and that
// crop (its near plane at most 0.01 units away), so content placed on a page is drawn
// over the page in the picture.
#include "platform/tracking/CameraIntrinsics.h"
#include "platform/tracking/Frame.h"

#include <memory>

namespace engine {
class Camera;
class Material;
class StreamTexture;
}  // namespace engine

namespace tracking {

/// One picture texture, updated in place, and the material that crops it.
class CameraBackground {
public:
    CameraBackground();
    ~CameraBackground();

    /// Draws `frame` behind `camera` from now on and sets its projection for `intrinsics`
    /// (of the camera device; scaled when the picture has another size).
    void Show(engine::Camera& camera, const std::shared_ptr<const Frame>& frame, const CameraIntrinsics& intrinsics);

    /// Nothing behind `camera` any more, and its own projection back.
    void Clear(engine::Camera& camera);

    /// The texture the pictures are uploaded into.
    const std::shared_ptr<engine::StreamTexture>& Texture() const { return texture_; }

    /// The picture shown now (null when none).
    const std::shared_ptr<const Frame>& Shown() const { return shown_; }

private:
    std::shared_ptr<engine::StreamTexture> texture_;
    std::shared_ptr<engine::Material> material_;
    std::shared_ptr<const Frame> shown_;
};

}  // namespace tracking
