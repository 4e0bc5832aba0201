#pragma once
// The cloud page's enabler: the touch blocker stays hidden, the controller comes
// from the touch area, and the cloud effects play while the page is enabled.
#include <vector>

#include "lessons/common/ControllerEnabler.h"
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/particles/ParticleSystem.h"

class ARCloudLoader final : public ControllerEnabler {
public:
    ARCloudLoader() : ControllerEnabler("CloudTouch") {}
    ObjectRef TouchBlock, TouchArea;
    std::vector<engine::Ref<engine::ParticleSystem>> CloudSystems;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(engine::TypeBuilder<ARCloudLoader>& t) {
        t.Field("TouchScript", &ARCloudLoader::controller);
        PAGELUME_FIELDS(t, TouchBlock, TouchArea, CloudSystems);
    }

protected:
    const engine::SceneObject* ControllerHolder() const override { return TouchArea.get(); }
};
