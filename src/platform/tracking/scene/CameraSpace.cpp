#include "platform/tracking/scene/CameraSpace.h"

namespace tracking {

engine::Matrix4x4 TargetInCameraSpace(const Pose& pose) {
    // Object axes into the tracker's target frame: x stays, y (out of the page) is -z,
    // z (towards the top edge) is -y.
    const glm::mat3 objectToTarget(glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, -1, 0));
    // The tracker's camera space into the engine camera's: y flips.
    const glm::mat3 flipY(glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(0, 0, 1));
    glm::mat4 m(flipY * pose.rotation * objectToTarget);
    m[3] = glm::vec4(flipY * pose.translation, 1.0f);
    return m;
}

engine::Matrix4x4 ProjectionFromIntrinsics(const CameraIntrinsics& k, float nearPlane, float farPlane,
                                           glm::vec2 crop) {
    auto w = static_cast<float>(k.width), h = static_cast<float>(k.height);
    glm::mat4 p(0.0f);
    p[0][0] = static_cast<float>(2 * k.fx) / w;
    p[1][1] = static_cast<float>(2 * k.fy) / h;
    p[2][0] = 1.0f - static_cast<float>(2 * (k.cx + 0.5)) / w;
    p[2][1] = static_cast<float>(2 * (k.cy + 0.5)) / h - 1.0f;
    p[2][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    p[2][3] = -1.0f;
    p[3][2] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    // Cropping the centred part widens it to the whole view: x and y grow by 1 / crop.
    for (int column = 0; column < 4; ++column) p[column][0] /= crop.x, p[column][1] /= crop.y;
    return p;
}

glm::vec2 FillCrop(glm::ivec2 picture, glm::ivec2 view) {
    if (picture.x <= 0 || picture.y <= 0 || view.x <= 0 || view.y <= 0) return {1, 1};
    const float pictureAspect = static_cast<float>(picture.x) / static_cast<float>(picture.y);
    const float viewAspect = static_cast<float>(view.x) / static_cast<float>(view.y);
    if (pictureAspect > viewAspect) return {viewAspect / pictureAspect, 1};
    return {1, pictureAspect / viewAspect};
}

}  // namespace tracking
