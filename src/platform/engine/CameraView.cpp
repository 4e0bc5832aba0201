/*
 * Converts between screen pixels and world space, and builds the matrices for rendering. The point
 * conversions share two helpers: one maps pixels to -1..1, the other gives the view's half size,
 * and their product is an offset in camera space. In that space the camera looks along +z, and the
 * rotation and position carry the result into the world.
 */
#include "platform/engine/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Transform.h"

namespace engine {

// Fields not set here, such as the clip planes and the orthographic flag, keep the defaults of
// CameraView.
CameraView CameraView::FromTransform(const Transform& transform, float fov, Vector2 size) {
    CameraView view;
    view.position = transform.position();
    view.rotation = transform.rotation();
    view.fieldOfView = fov;
    view.pixelSize = size;
    return view;
}

namespace {

// A screen point in -1..1 on both axes.
Vector2 ToNormalised(const CameraView& view, Vector2 screenPoint) {
    // In an 800 by 600 view, (400, 300) maps to (0, 0) and (800, 0) to (1, -1). The pixel size
    // must not be zero.
    return Vector2(2 * screenPoint.x / view.pixelSize.x - 1, 2 * screenPoint.y / view.pixelSize.y - 1);
}

// Half the view's width and height at distance 1 (perspective) or in world units.
Vector2 HalfExtent(const CameraView& view) {
    // A field of view of 90 degrees gives a half height of 1; with aspect 2 the half width is 2.
    const float halfHeight =
        view.orthographic ? view.orthographicSize : std::tan(glm::radians(view.fieldOfView) * 0.5f);
    return Vector2(halfHeight * view.aspect(), halfHeight);
}

}  // namespace

Ray CameraView::ScreenPointToRay(Vector2 screenPoint) const {
    const Vector2 n = ToNormalised(*this, screenPoint);
    const Vector2 half = HalfExtent(*this);
    if (orthographic) {
        const Vector3 offset(n.x * half.x, n.y * half.y, nearClipPlane);
        // Orthographic rays are parallel: the pixel moves the origin, not the direction.
        return Ray(position + rotation * offset, rotation * Vector3(0, 0, 1));
    }
    const Vector3 local(n.x * half.x, n.y * half.y, 1);
    const Vector3 direction = rotation * local;
    // The local direction has z = 1, so scaling it by nearClipPlane puts the origin exactly on the
    // near plane, even for pixels off centre.
    return Ray(position + direction * nearClipPlane, direction);
}

Vector3 CameraView::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Vector3 local = glm::inverse(rotation) * (worldPoint - position);
    const Vector2 half = HalfExtent(*this);
    const float depth = orthographic ? 1.0f : local.z;
    // A perspective point level with the camera has no projection, and dividing by its depth would
    // fail.
    if (depth == 0) return Vector3(0, 0, 0);
    const Vector2 n(local.x / (depth * half.x), local.y / (depth * half.y));
    // z is the distance along the view axis, negative behind the camera. In perspective such
    // points still get x and y, mirrored, so callers need to check z.
    return Vector3((n.x + 1) * 0.5f * pixelSize.x, (n.y + 1) * 0.5f * pixelSize.y, local.z);
}

Vector3 CameraView::ScreenToWorldPoint(const Vector3& screenPoint) const {
    const Vector2 n = ToNormalised(*this, Vector2(screenPoint));
    const Vector2 half = HalfExtent(*this);
    // Undoes WorldToScreenPoint: z is again the distance along the view axis, and a perspective
    // view widens in proportion to it. At z = 0 every pixel gives the camera's position.
    const float scale = orthographic ? 1.0f : screenPoint.z;
    return position + rotation * Vector3(n.x * half.x * scale, n.y * half.y * scale, screenPoint.z);
}

Matrix4x4 CameraView::ViewMatrix() const {
    const Matrix4x4 cameraToWorld = glm::translate(Matrix4x4(1), position) * glm::mat4_cast(rotation);
    // glm's projections by default look along -z while this camera looks along +z, so z is negated
    // after the move into camera space. The flip also reverses the winding of triangles.
    return glm::scale(Matrix4x4(1), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4x4 CameraView::ProjectionMatrix() const {
    if (orthographic) {
        const Vector2 half = HalfExtent(*this);
        return glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

}  // namespace engine
