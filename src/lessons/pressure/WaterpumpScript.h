#pragma once
// A hand pump over a tank: a tap on the pump while it is idle makes one stroke.
// The handle goes down (the stream runs), then back up while the water rises by
// riseSpeed a frame (and widens by a quarter of that) up to its full height; a
// stroke that reaches the bottom with the tank full makes it spill.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"

class WaterpumpScript final : public PointerTapScript {
public:
    engine::Ref<engine::ParticleSystem> WaterStream, WaterSpill;
    /// Its blend shape 0 is the handle's stroke, 0..100.
    engine::Ref<engine::SkinnedMeshRenderer> waterpumpHandle;
    ObjectRef waterLevel;
    /// Blend-shape units per frame.
    float Speed = 1;
    /// Height gained per frame of the up stroke.
    float riseSpeed = 0.003f;
    float waterHeight = 0.1f, waterWidth = 0.85f;
    bool ispumping = false;

    static constexpr float kFullHeight = 1.95f;
    static constexpr float kFullWidth = 1.3f;

    void Awake() override;
    static void Describe(engine::TypeBuilder<WaterpumpScript>& t) {
        PAGELUME_FIELDS(t, WaterStream, WaterSpill, waterpumpHandle, waterLevel, Speed, riseSpeed);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;

private:
    engine::FrameTask Stroke();
    void PlaceWater();
    void SetHandle(float weight);
};
