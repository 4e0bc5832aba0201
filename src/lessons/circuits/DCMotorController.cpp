/*
 * A tap flips the switch and its particles, and the physics step reads the same flag to turn the
 * rod.
 */
#include "lessons/circuits/DCMotorController.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "lessons/common/ParticleSwitch.h"
#include "platform/engine/Transform.h"

using namespace engine;

namespace {

std::string LowerCase(std::string text) {
    // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF,
    // which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void DCMotorController::OnTapped(SceneObject& hit) {
    if (LowerCase(hit.name).find("hook") == std::string::npos) return;
    isSwitchOn = !isSwitchOn;
    // The two turns cancel out: -30 on closing, +30 on opening, so the lever returns to where it
    // began.
    if (hookSwitch) hookSwitch->transform().Rotate(Vector3(0, 0, isSwitchOn ? -30 : 30));
    if (isSwitchOn) {
        ParticleSwitch::Play(rodParticles);
        ParticleSwitch::Play(wireParticles);
    } else {
        ParticleSwitch::StopAndClear(rodParticles);
        ParticleSwitch::StopAndClear(wireParticles);
    }
}

void DCMotorController::FixedUpdate() {
    if (isSwitchOn && rod) rod->transform().Rotate(Vector3(0, 0, rodSpeed));
}
