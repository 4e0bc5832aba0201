#pragma once
// A DC motor: tapping the hook switch (any object whose name holds "hook") closes
// the circuit, so the rod turns rodSpeed degrees every physics step and the rod's
// and wires' particles flow; tapping it again opens it.
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class DCMotorController final : public TouchRayScript {
public:
    ObjectRef hookSwitch;
    ObjectRef rod;
    std::vector<ObjectRef> rodParticles;
    std::vector<ObjectRef> wireParticles;
    /// Degrees a physics step about the rod's forward axis.
    float rodSpeed = 2;
    bool isSwitchOn = false;

    void FixedUpdate() override;
    static void Describe(engine::TypeBuilder<DCMotorController>& t) {
        PAGELUME_FIELDS(t, hookSwitch, rod, rodParticles, wireParticles, rodSpeed, isSwitchOn);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;
};
