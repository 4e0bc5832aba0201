/*
 * Makes both gravity changes through settings_, the guard that restores the earlier value.
 */
#include "lessons/enablers/ARMagnetLoader.h"

void ARMagnetLoader::Awake() {
    ControllerEnabler::Awake();
    settings_.SetGravity(engine::Vector3(0, 0, 9.81f));
}

void ARMagnetLoader::OnDisable() {
    SetControllerEnabled(false);
    settings_.SetGravity(engine::Vector3(0, -9.81f, 0));
}
