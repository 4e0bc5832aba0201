#pragma once
// Turns several 3D labels to face straight away from the camera, so that their
// text, which reads from the back, faces the viewer.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Camera.h"

class LabelLookAtCam final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<LabelLookAtCam>& t);

    /// Editor-set: the labels turned.
    std::vector<engine::Ref<engine::SceneObject>> LabelList;
    /// The first active camera, taken when created.
    engine::Ref<engine::Camera> mainCam;

    void Awake() override;
    void Update() override;
};
