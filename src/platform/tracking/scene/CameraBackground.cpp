#include "platform/tracking/scene/CameraBackground.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/StreamTexture.h"
#include "platform/tracking/scene/CameraSpace.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace tracking {
namespace {

// Pages are held close to the camera (a page filling the picture stands about 0.2 units
// away) and content rises from them towards it: the projection's near plane lies closer
// than a scene camera's usual one.
constexpr float kNearestPlane = 0.01f;

}  // namespace

CameraBackground::CameraBackground()
    : texture_(std::make_shared<engine::StreamTexture>()),
      material_(std::make_shared<engine::Material>("Hidden/CameraBackground")) {
    texture_->name = "Camera picture";
}

CameraBackground::~CameraBackground() = default;

void CameraBackground::Show(engine::Camera& camera, const std::shared_ptr<const Frame>& frame,
                            const CameraIntrinsics& intrinsics) {
    if (!frame || frame->image.Empty()) return;
    const Image& image = frame->image;
    if (frame != shown_) {
        // The bytes stay owned by the frame until the upload: no copy.
        texture_->SetPixels(image.width, image.height, image.channels,
                            std::shared_ptr<const std::uint8_t>(frame, image.pixels.data()));
        shown_ = frame;
    }
    const glm::vec2 crop = FillCrop({image.width, image.height}, {camera.pixelWidth(), camera.pixelHeight()});
    // Rows are stored top first: v runs down the picture, so the crop is flipped in v.
    material_->SetVector("_MainTex_ST", {crop.x, -crop.y, 0.5f - crop.x / 2, 0.5f + crop.y / 2});
    camera.backgroundTexture = texture_;
    camera.backgroundMaterial = material_;

    const CameraIntrinsics k = intrinsics.width == image.width && intrinsics.height == image.height
                                   ? intrinsics
                                   : intrinsics.Scaled(image.width, image.height);
    const float nearPlane = std::min(camera.nearClipPlane, kNearestPlane);
    camera.SetProjectionMatrix(ProjectionFromIntrinsics(k, nearPlane, std::max(camera.farClipPlane, nearPlane * 2), crop));
    camera.fieldOfView =
        glm::degrees(2 * std::atan(static_cast<float>(k.height) * crop.y / (2 * static_cast<float>(k.fy))));
}

void CameraBackground::Clear(engine::Camera& camera) {
    if (camera.backgroundTexture == texture_) camera.backgroundTexture = nullptr;
    if (camera.backgroundMaterial == material_) camera.backgroundMaterial = nullptr;
    camera.ResetProjectionMatrix();
    shown_.reset();
}

}  // namespace tracking
