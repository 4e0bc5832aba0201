/*
 * Collects two gifts and judges them when a shared timer runs out. WaterOn and SunlightOn each
 * record a gift, disable their own button and restart the timer; Update counts it and calls Check,
 * which either grows the plant or hands the buttons back. After each growth ShowEndPanel decides
 * between another round and the end.
 */
#include "lessons/minigames/ARGrowPlantController.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using namespace engine;

void ARGrowPlantController::Awake() {
    hasWater = hasSun = isSprinkling = timerOn = false;
    level = 0;
    if (waterParticles) waterParticles->Stop();
    ObjectSwitch::SetShown(buttonPanel, true);
    ObjectSwitch::SetShown(endPanel, false);
}

void ARGrowPlantController::WaterOn() {
    isSprinkling = hasWater = true;
    if (waterParticles) waterParticles->Play();
    if (waterButton) waterButton->interactable = false;
    // Each gift restarts the countdown: with fCheckTime 2, water at 0 s and sunlight at 1.5 s are
    // checked together at about 3.5 s.
    timer = 0, timerOn = true;
}

void ARGrowPlantController::SunlightOn() {
    hasSun = true;
    if (sunAni) sunAni->SetTrigger("play");
    if (sunButton) sunButton->interactable = false;
    timer = 0, timerOn = true;
}

void ARGrowPlantController::Update() {
    if (isSprinkling && sprinkler) sprinkler->transform().Rotate(Vector3(0, 1, 0), turnSpeed * Time::deltaTime());
    if (!timerOn) return;
    timer += Time::deltaTime();
    if (timer > fCheckTime) Check();
}

void ARGrowPlantController::Check() {
    // Clearing this first keeps Update from calling Check again on the next frame.
    timerOn = false;
    isSprinkling = false;
    if (waterParticles) waterParticles->Stop();
    if (hasWater && hasSun) {
        if (plantAni) plantAni->SetTrigger("play");
        ++level;
        ObjectSwitch::SetShown(buttonPanel, false);
        // Only a growth uses up the gifts. One given alone is kept, so water now and sunlight
        // after this check still grow the plant.
        hasWater = hasSun = false;
        StartTask(ShowEndPanel());
    } else {
        if (sunAni) sunAni->SetTrigger("play");
        ObjectSwitch::SetShown(buttonPanel, true);
        SetButtonsEnabled(true);
    }
}

FrameTask ARGrowPlantController::ShowEndPanel() {
    co_await Seconds{fCheckTime};
    if (level >= 3) {
        ObjectSwitch::SetShown(endPanel, true);
    } else {
        // Below the last level the buttons come back for the next round of water and sunlight.
        ObjectSwitch::SetShown(buttonPanel, true);
        SetButtonsEnabled(true);
    }
}

void ARGrowPlantController::PlantReset() {
    // Stops a waiting ShowEndPanel, which would otherwise act on the panels after the reset.
    StopAllTasks();
    level = 0;
    hasWater = hasSun = timerOn = isSprinkling = false;
    SetButtonsEnabled(true);
    for (Animator* animator : {sunAni.get(), plantAni.get()})
        if (animator) animator->SetTrigger("play");
    ObjectSwitch::SetShown(buttonPanel, true);
    ObjectSwitch::SetShown(endPanel, false);
}

void ARGrowPlantController::SetButtonsEnabled(bool enabled) {
    for (Button* button : {waterButton.get(), sunButton.get()})
        if (button) button->interactable = enabled;
}
