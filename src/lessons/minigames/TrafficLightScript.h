#pragma once
// The traffic light at a crossing of two car streams, all on one animator: layer 0
// moves the south cars, layer 1 the east cars, layer 2 is the light (its states
// tagged "Stop" or "Go"). Stop halts the south cars at the line and lets the east
// cars go; Go does the reverse. A button pressed is locked for a second.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/ui/Button.h"

class TrafficLightScript final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> trafficAnimator;
    engine::Ref<engine::MeshFilter> eastCar, southCar;
    std::vector<std::shared_ptr<engine::Mesh>> carMeshes;

    void Awake() override;
    void Start() override;
    void Stop_OnClick();
    void Go_OnClick();
    void DelayButtonInteractability(engine::Button* button);
    /// From animation events: a new mesh for the east car (non-zero) or the south car (0).
    void RandomizeCarMesh(int car);
    static void Describe(engine::TypeBuilder<TrafficLightScript>& t) {
        PAGELUME_FIELDS(t, trafficAnimator, eastCar, southCar, carMeshes);
        PAGELUME_OPERATIONS(t, Stop_OnClick, Go_OnClick, DelayButtonInteractability, RandomizeCarMesh);
    }

private:
    engine::FrameTask Begin();
    /// Waits for the car layer's state to reach the stop line, then stops its cars.
    engine::FrameTask Halt(int layer, std::string speed);
    engine::FrameTask SpeedUpLater(std::string speed);
    engine::FrameTask Unlock(engine::Ref<engine::Button> button);
    /// True while the light's state has the tag or has not played through.
    bool LightBusy(const char* tag) const;
    void StartHalt(int layer, const char* speed);
    engine::TaskRef halts_[2];
};
