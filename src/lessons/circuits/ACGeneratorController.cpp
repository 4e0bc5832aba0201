/*
 * Update keeps Speed and turns the rod by it, and the flicker task reads the same Speed for its
 * brightness.
 */
#include "lessons/circuits/ACGeneratorController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using namespace engine;

void ACGeneratorController::Update() {
    Speed += accelerationMultiplier * Time::deltaTime() * (isSpinning ? 0.1f : -0.1f);
    Speed = std::clamp(Speed, 0.0f, 10.0f);
    if (Speed > 0 && rod) rod->transform().Rotate(Vector3(0, 0, Speed));
}

void ACGeneratorController::OnTriggerEnter(Collider&) { StartTask(Flicker()); }

FrameTask ACGeneratorController::Flicker() {
    for (float a = 0; a <= std::numbers::pi_v<float> / 2; a += 5 * Time::deltaTime()) {
        if (bulbMaterial) {
            Color colour = lightColor;
            // As a climbs to pi/2, in about 0.31 seconds, a / 0.125 covers 4 pi: two cosine waves,
            // so two flashes, each peaking at 0.1 * Speed.
            colour.a = 0.05f * Speed * (1 - std::cos(a / 0.12499871f));
            bulbMaterial->SetColor(colour);
        }
        co_await NextFrame();
    }
}
