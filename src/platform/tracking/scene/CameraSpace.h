#pragma once
// Conversions between the tracker's vision conventions and the engine's camera.
//
// The tracker's camera space has x right, y down, z forward; a target's own frame has x to
// the page's right, y towards its bottom edge, z into the page. The engine's camera has
// x right, y up, z forward, and a target object stands on its page with x to the page's
// right, y out of the page (towards the camera) and z towards the page's top edge, so
// content placed on a target with y up stands on the printed page.
#include "platform/engine/Math.h"
#include "platform/tracking/CameraIntrinsics.h"
#include "platform/tracking/Pose.h"

#include <glm/vec2.hpp>

namespace tracking {

/// The target object's transform in the engine camera's local space.
engine::Matrix4x4 TargetInCameraSpace(const Pose& pose);

/// A perspective projection matching the intrinsics, for OpenGL view space (x right,
/// y up, looking down -z; an engine camera point (x, y, z) is (x, y, -z) there): a point
/// projects to the pixel where the camera picture shows it. With a `crop` (see FillCrop)
/// it projects onto the centred part of the picture that a view shows.
engine::Matrix4x4 ProjectionFromIntrinsics(const CameraIntrinsics& k, float nearPlane, float farPlane,
                                           glm::vec2 crop = {1, 1});

/// The share of the picture's width and height that a view shows when the picture fills
/// it with its aspect kept and the overflow cut off evenly (one of the two is 1).
glm::vec2 FillCrop(glm::ivec2 picture, glm::ivec2 view);

}  // namespace tracking
