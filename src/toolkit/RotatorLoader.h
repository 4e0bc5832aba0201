#pragma once
// Enables its object's ModelRotator while it is itself enabled.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "toolkit/ModelRotator.h"

class RotatorLoader final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<RotatorLoader>& t);

    /// The ModelRotator of the same object, taken when created.
    engine::Ref<ModelRotator> TouchScript;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
