#pragma once
// Turns one world-space panel to face straight away from the camera, so that it
// reads towards the viewer.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Camera.h"

class UILookAtCam final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<UILookAtCam>& t);

    /// Editor-set: the panel turned.
    engine::Ref<engine::SceneObject> UIPanel;
    /// The first active camera, taken when created.
    engine::Ref<engine::Camera> mainCam;

    void Awake() override;
    void Update() override;
};
