/*
 * Turns labels towards the camera, with the list and object forms both ending in the Transform
 * one.
 */
#include "lessons/common/Billboard.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"

void Billboard::FaceViewer(engine::Transform& label, const engine::Camera* camera) {
    if (!camera) return;
    // Mirrors the camera through the label: label x 1 and camera x 3 give -1, directly away from
    // the camera.
    label.LookAt(2.0f * label.position() - camera->transform().position());
}

void Billboard::FaceViewer(engine::SceneObject* label, const engine::Camera* camera) {
    if (label && label->activeInHierarchy()) FaceViewer(label->transform(), camera);
}

void Billboard::FaceViewer(const std::vector<engine::Ref<engine::SceneObject>>& labels, const engine::Camera* camera) {
    for (const auto& label : labels) FaceViewer(label.get(), camera);
}
