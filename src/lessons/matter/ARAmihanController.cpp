/*
 * Shows one of two wind objects and plays its clip: Awake sets the picture, FirstNarration adds
 * the sound later, and SelectWind changes both.
 */
#include "lessons/matter/ARAmihanController.h"

#include "lessons/common/LessonSound.h"

void ARAmihanController::Awake() {
    ObjectSwitch::SetShown(amihan, true);
    ObjectSwitch::SetShown(habagat, false);
}

void ARAmihanController::SelectWind(const std::string& key) {
    // Without this check an unknown key would count as "habagat" below.
    if (key != "amihan" && key != "habagat") return;
    const bool isAmihan = key == "amihan";
    ObjectSwitch::SetShown(amihan, isAmihan);
    ObjectSwitch::SetShown(habagat, !isAmihan);
    LessonSound::PlayOnMain(isAmihan ? amihanClip : habagatClip);
}

engine::FrameTask ARAmihanController::FirstNarration() {
    co_await engine::Seconds(2);
    LessonSound::PlayOnMain(amihanClip);
}
