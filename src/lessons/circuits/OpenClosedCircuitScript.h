#pragma once
// An open and closed circuit: any tap on the page's colliders swings the hook
// switch shut (to z 0) or open (to z 30); once shut the bulb lights and
// "ClosedCircuit" plays, opening darkens it at once and plays "OpenCircuit".
#include <memory>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"

class OpenClosedCircuitScript final : public TouchRayScript {
public:
    ObjectRef hookSwitch;
    /// The bulb whose renderer shows the on or off material.
    ObjectRef bulb;
    engine::Ref<engine::Light> lampLight;
    std::shared_ptr<engine::Material> bulbOnMat;
    ObjectRef touchRipple;
    bool isClosed = false;

    void Start() override;
    static void Describe(engine::TypeBuilder<OpenClosedCircuitScript>& t) {
        PAGELUME_FIELDS(t, hookSwitch, bulb, lampLight, bulbOnMat, touchRipple, isClosed);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;

private:
    engine::FrameTask MoveSwitch(float targetZ);
    void SetLight(bool on);
    std::shared_ptr<engine::Material> bulbOffMat_;
};
