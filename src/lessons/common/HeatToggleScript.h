#pragma once
// A page heated by taps: a tap anywhere lights or puts out the fire (the
// animator boolean "isFire" follows it), lighting it may play a narration clip,
// and while it burns a timer counts the seconds of heat. Putting it out resets
// the timer.
#include <string>

#include "lessons/common/TapScripts.h"
#include "platform/engine/animation/Animator.h"

class HeatToggleScript : public TapAnywhereScript {
public:
    engine::Ref<engine::Animator> anim;
    bool isHeating = false;
    /// Seconds since the fire was lit.
    float heatTimer = 0;

    void Update() override;

protected:
    /// onClip: the clip played (by name, main channel) when the fire is lit, or "".
    explicit HeatToggleScript(std::string onClip = "") : onClip_(std::move(onClip)) {}
    void OnTap() override;
    /// Each frame of heat, after the timer has counted it.
    virtual void Heated(float seconds) = 0;
    /// When the fire goes out.
    virtual void Cooled() {}

private:
    std::string onClip_;
};

/// Water heated in a pan: after evapDelay seconds of heat the level of the
/// evaporated water rises by frame time / evapSpeed up to 1, and the surface
/// sinks by it. Putting out the fire stops the evaporation; the level stays.
class EvaporatingWater : public HeatToggleScript {
public:
    /// The water surface, moved down by the level.
    engine::Ref<engine::SceneObject> waterSurface;
    float evapDelay = 3;
    /// Seconds for the whole water to evaporate.
    float evapSpeed = 10;
    /// 0 (full) .. 1 (evaporated).
    float level = 0;

    void Awake() override;

protected:
    using HeatToggleScript::HeatToggleScript;
    void Heated(float seconds) override;
    /// After the level has changed.
    virtual void LevelChanged() {}

private:
    float startHeight_ = 0;
};
