#pragma once
// Growing a plant: the learner gives water (the sprinkler turns) and sunlight;
// fCheckTime after the last gift the plant grows a level when it had both, else
// the sun plays again and both buttons come back. fCheckTime after a growth the
// buttons come back for the next level; the third level shows the end panel instead.
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/ui/Button.h"

class ARGrowPlantController final : public engine::Behaviour {
public:
    ObjectRef sprinkler, buttonPanel, endPanel;
    engine::Ref<engine::ParticleSystem> waterParticles;
    engine::Ref<engine::Animator> sunAni, plantAni;
    engine::Ref<engine::Button> waterButton, sunButton;
    /// Degrees per second the sprinkler turns.
    float turnSpeed = 180;
    /// Seconds from a gift to the check.
    float fCheckTime = 2;

    bool hasWater = false, hasSun = false, isSprinkling = false, timerOn = false;
    float timer = 0;
    int level = 0;

    void Awake() override;
    void Update() override;
    void WaterOn();
    void SunlightOn();
    void PlantReset();
    static void Describe(engine::TypeBuilder<ARGrowPlantController>& t) {
        PAGELUME_FIELDS(t, sprinkler, buttonPanel, endPanel, waterParticles, sunAni, plantAni, waterButton, sunButton,
                        turnSpeed, fCheckTime);
        PAGELUME_OPERATIONS(t, WaterOn, SunlightOn, PlantReset);
    }

private:
    void Check();
    void SetButtonsEnabled(bool enabled);
    engine::FrameTask ShowEndPanel();
};
