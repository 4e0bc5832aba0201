#pragma once
// Switches the main camera's rendering path (and its multisampling off) while it lives.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class ChangeMainCameraRenderingPath final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ChangeMainCameraRenderingPath>& t);

    /// Editor-set: the path set (-1: the application's default).
    int renderingPath = -1;
    /// The main camera's path before.
    int origRenPath = -1;

    void OnEnable() override;
    void OnDestroy() override;
};
