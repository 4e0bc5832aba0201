/*
 * Counts heat while a fire burns and turns it into a falling water level; OnTap switches the fire,
 * Update passes each frame's time to Heated.
 */
#include "lessons/common/HeatToggleScript.h"

#include <algorithm>

#include "lessons/common/LessonSound.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void HeatToggleScript::Update() {
    TapAnywhereScript::Update();
    if (!isHeating) return;
    const float seconds = engine::Time::deltaTime();
    heatTimer += seconds;
    Heated(seconds);
}

void HeatToggleScript::OnTap() {
    isHeating = !isHeating;
    if (anim) anim->SetBool("isFire", isHeating);
    if (isHeating) {
        LessonSound::PlayOnMain(onClip_);
        return;
    }
    heatTimer = 0;
    Cooled();
}

void EvaporatingWater::Awake() {
    isHeating = false;
    level = 0;
    if (waterSurface) startHeight_ = waterSurface->transform().localPosition().y;
}

void EvaporatingWater::Heated(float seconds) {
    // Relighting restarts the delay because OnTap zeroes the timer, while the level resumes where
    // it stopped.
    if (heatTimer <= evapDelay || level >= 1) return;
    // A zero evaporation time empties the pan at once rather than dividing by zero.
    level = evapSpeed > 0 ? std::min(1.0f, level + seconds / evapSpeed) : 1.0f;
    // The level is also the drop in local units: 0.02 s at evapSpeed 10 adds 0.002. Local x and z
    // are set to 0.
    if (waterSurface) waterSurface->transform().SetLocalPosition(engine::Vector3(0, startHeight_ - level, 0));
    LevelChanged();
}
