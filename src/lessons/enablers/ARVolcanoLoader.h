#pragma once
// The volcano page's enabler: gravity (0, 0, 9.81) from the moment it is created;
// enabling it enables the controller and clears its particles; disabling sets
// gravity back to (0, -9.81, 0) and leaves the controller enabled. The guard puts
// back what gravity was when the page goes.
#include "lessons/common/ControllerEnabler.h"
#include "lessons/common/EngineSettingsGuard.h"
#include "lessons/common/ObjectSwitch.h"

class ARVolcanoLoader final : public ControllerEnabler {
public:
    ARVolcanoLoader() : ControllerEnabler("VolcanoTouch") {}
    ObjectRef TouchArea;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(engine::TypeBuilder<ARVolcanoLoader>& t) {
        t.Field("TouchScript", &ARVolcanoLoader::controller);
        PAGELUME_FIELDS(t, TouchArea);
    }

protected:
    const engine::SceneObject* ControllerHolder() const override { return TouchArea.get(); }

private:
    EngineSettingsGuard settings_;
};
