/*
 * Ties the cloud effects and the controller to the page's enabling: both start in OnEnable, and
 * OnDisable switches the controller off before emptying and stopping each effect.
 */
#include "lessons/enablers/ARCloudLoader.h"

void ARCloudLoader::Awake() {
    ObjectSwitch::SetShown(TouchBlock, false);
    ControllerEnabler::Awake();
}

void ARCloudLoader::OnEnable() {
    ObjectSwitch::SetShown(TouchBlock, false);
    SetControllerEnabled(true);
    for (const auto& cloud : CloudSystems)
        if (cloud) cloud->Play();
}

void ARCloudLoader::OnDisable() {
    ObjectSwitch::SetShown(TouchBlock, false);
    SetControllerEnabled(false);
    for (const auto& cloud : CloudSystems)
        if (cloud) cloud->Clear(), cloud->Stop();
}
