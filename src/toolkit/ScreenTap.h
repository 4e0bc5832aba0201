#pragma once
// The toolkit games' taps: a touch or click that began this frame, and the first
// collider along the ray from a camera through the pointer.
#include <optional>

#include "platform/engine/physics/RaycastHit.h"

namespace engine {
class Camera;
}

struct ScreenTap {
    /// At least one touch exists and the first one began this frame.
    static bool TouchBegan();
    /// The primary button or a touch went down this frame.
    static bool PointerWentDown();
    /// The first collider hit along the ray from the camera (none: the main
    /// camera) through the pointer (the first touch, or the mouse).
    static std::optional<engine::RaycastHit> Cast(const engine::Camera* camera = nullptr);
    /// The first camera of the scene's camera list, or nullptr.
    static engine::Camera* FirstCamera();
    /// The main camera, or the first camera of the scene when none is tagged main.
    static engine::Camera* MainOrFirstCamera();
};
