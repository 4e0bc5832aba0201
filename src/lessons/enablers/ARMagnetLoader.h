#pragma once
// The magnet page's enabler: gravity points into the page, (0, 0, 9.81), from the
// moment it is created; disabling it disables the controller and sets gravity
// back to (0, -9.81, 0). The guard puts back what gravity was when the page goes.
#include "lessons/common/ControllerEnabler.h"
#include "lessons/common/EngineSettingsGuard.h"
#include "lessons/common/ObjectSwitch.h"

class ARMagnetLoader final : public ControllerEnabler {
public:
    ARMagnetLoader() : ControllerEnabler("ARMagnetController") {}
    ObjectRef touchArea;

    void Awake() override;
    void OnDisable() override;
    static void Describe(engine::TypeBuilder<ARMagnetLoader>& t) {
        t.Field("MagnetScript", &ARMagnetLoader::controller);
        PAGELUME_FIELDS(t, touchArea);
    }

protected:
    const engine::SceneObject* ControllerHolder() const override { return touchArea.get(); }

private:
    EngineSettingsGuard settings_;
};
