#pragma once
// Keeps any object facing the viewer (looking at the camera, turned about its own
// vertical axis), also at the moment it is enabled.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Camera.h"

class StareAtCam final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<StareAtCam>& t);

    /// The camera faced: the main camera, else the first one, taken when it first runs.
    engine::Ref<engine::Camera> cam;

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Face();
};
