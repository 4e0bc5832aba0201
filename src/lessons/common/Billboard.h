#pragma once
// Labels that face the viewer: the label looks at 2 x (its position) - (camera
// position), so its front faces away from that point and its text reads upright
// toward the camera.
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

struct Billboard {
    /// Turns the label to face the camera; nothing without a camera.
    static void FaceViewer(engine::Transform& label, const engine::Camera* camera);
    /// The same for a label object, only while it is shown.
    static void FaceViewer(engine::SceneObject* label, const engine::Camera* camera);
    /// The same for every shown label of a list.
    static void FaceViewer(const std::vector<engine::Ref<engine::SceneObject>>& labels, const engine::Camera* camera);
};
