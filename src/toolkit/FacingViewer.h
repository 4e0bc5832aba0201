#pragma once
// Turning labels towards the viewer. Label text reads from the back of its
// object, so "facing" the viewer means the object's forward points away.
#include "platform/engine/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

/// The main camera, else the first active camera; null when there is none.
engine::Camera* MainOrFirstCamera();
/// The first active camera; null when there is none.
engine::Camera* FirstCamera();
/// Looks at the camera, then turns 180 degrees about the object's own vertical axis.
void LookAtCameraFlipped(engine::Transform& transform, const engine::Camera& camera);
/// Looks straight away from a point (towards 2 x its position - the point).
void LookAwayFrom(engine::Transform& transform, const engine::Vector3& point);
