/*
 * Splits the work over three events: Awake turns gravity, OnEnable starts the controller with its
 * particles cleared, and OnDisable touches gravity alone.
 */
#include "lessons/enablers/ARVolcanoLoader.h"

void ARVolcanoLoader::Awake() {
    ControllerEnabler::Awake();
    settings_.SetGravity(engine::Vector3(0, 0, 9.81f));
}

void ARVolcanoLoader::OnEnable() {
    SetControllerEnabled(true);
    CallController("ClearParticles");
}

void ARVolcanoLoader::OnDisable() { settings_.SetGravity(engine::Vector3(0, -9.81f, 0)); }
