#pragma once
// A circuit with a compass: tapping the switch head closes or opens the circuit,
// and the current (particles flowing along the wire's path) turns the compass
// needle to +90 degrees, or to -90 while the battery is turned round; tapping the
// battery holder turns it round in six 30-degree steps and reverses the current.
// Whether the battery is turned is kept for the life of the app.
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"

class ElectricCircuitPath_Comp;

class ElectricCircuitController final : public TouchRayScript {
public:
    /// The battery has been turned round; shared by every circuit, false when the app starts.
    static inline bool isBatteryOnOrigPos = false;

    bool isSwitchOn = false;
    ObjectRef currentFlowParticle;
    ObjectRef magneticFieldHolder;
    ObjectRef compassNeedle;
    ObjectRef batteryHolder;
    ObjectRef switchHead;
    std::vector<ObjectRef> magneticFieldParticles;

    void Start() override;
    /// The reset button: battery back, switch open, needle at rest, current stopped.
    void ResetCircuit();
    static void Describe(engine::TypeBuilder<ElectricCircuitController>& t) {
        PAGELUME_FIELDS(t, isSwitchOn, currentFlowParticle, magneticFieldHolder, compassNeedle, batteryHolder, switchHead,
                        magneticFieldParticles);
        PAGELUME_OPERATIONS(t, ResetCircuit);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;

private:
    engine::FrameTask TurnBattery(ObjectRef battery);
    /// Shows the current and turns the needle for the switch and battery as they are now.
    void UpdateNeedle();
    engine::FrameTask TurnNeedle(float state);
    void RebuildPath();
    void PlayCurrent();
    void StopCurrent();
    engine::Ref<ElectricCircuitPath_Comp> _path_comp;
};
