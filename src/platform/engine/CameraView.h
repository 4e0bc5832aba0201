#pragma once
// What a camera sees, as plain numbers: its pose, lens and the screen it draws
// to. Screen points are in pixels from the bottom-left corner. The camera looks
// along its +Z axis with +Y up; +X appears on the right of the screen.
#include "platform/engine/Math.h"
#include "platform/engine/Ray.h"

namespace engine {

class Transform;

struct CameraView {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    /// Vertical field of view in degrees (perspective cameras).
    float fieldOfView = 60;
    /// Half the view's height in world units (orthographic cameras).
    float orthographicSize = 5;
    bool orthographic = false;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// The screen (or target) size in pixels.
    Vector2 pixelSize{1920, 1080};

    /// A view from a transform's world pose.
    static CameraView FromTransform(const Transform& transform, float fieldOfView, Vector2 pixelSize);

    float aspect() const { return pixelSize.y > 0 ? pixelSize.x / pixelSize.y : 1.0f; }
    /// The ray from the camera through a screen point, starting on the near plane.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    /// A world point as (pixels x, pixels y, distance along the view axis).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    /// The world point at a screen point and a distance along the view axis.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    /// World to camera space for a right-handed GL projection (looking down -Z).
    Matrix4x4 ViewMatrix() const;
    /// The GL projection matching ScreenPointToRay and WorldToScreenPoint.
    Matrix4x4 ProjectionMatrix() const;
};

}  // namespace engine
