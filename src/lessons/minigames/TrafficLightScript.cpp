/*
 * Steers two looping car animations and a light on separate layers of one animator. Each button
 * fires the trigger for one direction, halts the other direction's cars at their stop line and
 * sets its own cars moving a little later. Begin sets up the opening state, with the east cars
 * driving and the south cars due to halt, the same roles Stop_OnClick gives them.
 */
#include "lessons/minigames/TrafficLightScript.h"

#include <cmath>

#include "platform/engine/Random.h"

using namespace engine;

namespace {
constexpr int kSouthLayer = 0, kEastLayer = 1, kLightLayer = 2;
}

void TrafficLightScript::Awake() {
    if (trafficAnimator) trafficAnimator->SetEnabled(false);
}

void TrafficLightScript::Start() { StartTask(Begin()); }

FrameTask TrafficLightScript::Begin() {
    co_await RealSeconds{1};
    if (!trafficAnimator) co_return;
    trafficAnimator->SetEnabled(true);
    StartHalt(kSouthLayer, "southcarspeed");
    trafficAnimator->SetTrigger("eastgo");
    trafficAnimator->SetFloat("eastcarspeed", 1);
}

void TrafficLightScript::Stop_OnClick() {
    if (LightBusy("Stop")) return;
    trafficAnimator->SetTrigger("eastgo");
    StartHalt(kSouthLayer, "southcarspeed");
    StartTask(SpeedUpLater("eastcarspeed"));
}

void TrafficLightScript::Go_OnClick() {
    if (LightBusy("Go")) return;
    trafficAnimator->SetTrigger("southgo");
    StartHalt(kEastLayer, "eastcarspeed");
    StartTask(SpeedUpLater("southcarspeed"));
}

// Refuses a click when the light is already in the tagged state or its current animation has not
// played through once. A missing animator also counts as busy, so the click handlers can use the
// pointer unchecked afterwards.
bool TrafficLightScript::LightBusy(const char* tag) const {
    if (!trafficAnimator) return true;
    const AnimatorStateInfo light = trafficAnimator->GetCurrentAnimatorStateInfo(kLightLayer);
    return light.IsTag(tag) || light.normalizedTime < 1;
}

void TrafficLightScript::StartHalt(int layer, const char* speed) {
    // A new halt of the same cars replaces one still waiting.
    StopTask(halts_[layer]);
    halts_[layer] = StartTask(Halt(layer, speed));
}

// The speed name is taken by value because the task outlives the call that started it.
FrameTask TrafficLightScript::Halt(int layer, std::string speed) {
    // The cars loop: the stop line is at 0.3..0.35 of each round.
    const auto atLine = [this, layer] {
        const float round = trafficAnimator->GetCurrentAnimatorStateInfo(layer).normalizedTime;
        // Drops the completed rounds: 2.32 becomes 0.32, which is at the line, while 2.5 becomes
        // 0.5 and waits for the next round.
        const float within = round - std::floor(round);
        return within > 0.3f && within < 0.35f;
    };
    co_await Until(atLine);
    // Zero speed freezes the cars where they are, so this must wait until they reach the line.
    trafficAnimator->SetFloat(speed, 0);
}

FrameTask TrafficLightScript::SpeedUpLater(std::string speed) {
    co_await Seconds{0.6f};
    if (trafficAnimator) trafficAnimator->SetFloat(speed, 1);
}

void TrafficLightScript::DelayButtonInteractability(Button* button) {
    if (!button) return;
    button->interactable = false;
    StartTask(Unlock(button));
}

FrameTask TrafficLightScript::Unlock(Ref<Button> button) {
    co_await RealSeconds{1};
    // Checked again because the button may have gone during the wait.
    if (button) button->interactable = true;
}

void TrafficLightScript::RandomizeCarMesh(int car) {
    // 0 picks the south car, any other number the east car.
    MeshFilter* filter = (car != 0 ? eastCar : southCar).get();
    if (!filter || carMeshes.empty()) return;
    filter->sharedMesh = carMeshes[static_cast<std::size_t>(Random::Range(0, static_cast<int>(carMeshes.size())))];
}
