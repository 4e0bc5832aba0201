#pragma once
// Equips the main camera with the glow (controller and composite pass, two-sample
// anti-aliasing) for as long as the experience holding this component lives.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"

class AddGlowModuleToARCam final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<AddGlowModuleToARCam>& t);

    /// The main camera's object, taken when created.
    engine::Ref<engine::SceneObject> cameraGameObject;
    /// Editor-set: the composite's intensity.
    float intensity = 2;

    void Awake() override;
    void OnDestroy() override;
};
