#pragma once
// The frog game's enabler: its controller is editor-set; when disabled it first
// resets the playing field, then disables the controller.
#include "lessons/common/ControllerEnabler.h"

class ARFrogEatLoader final : public ControllerEnabler {
public:
    ARFrogEatLoader() : ControllerEnabler("ARFrogEatController") {}
    void Awake() override {}
    void OnDisable() override;
    static void Describe(engine::TypeBuilder<ARFrogEatLoader>& t) { t.Field("TouchScript", &ARFrogEatLoader::controller); }
};
