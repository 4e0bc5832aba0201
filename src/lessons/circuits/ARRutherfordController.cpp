/*
 * Switches three particle effects and one label from a single on/off flag, with the second stage
 * of switching on left to a delayed task. Awake puts the flag and the scene into the off state
 * together, so the first tap turns the beam on.
 */
#include "lessons/circuits/ARRutherfordController.h"

#include "lessons/common/Billboard.h"
#include "lessons/common/LessonTap.h"
#include "lessons/common/ParticleSwitch.h"

using namespace engine;

void ARRutherfordController::Awake() {
    camera_ = LessonTap::FirstCamera();
    isBeamOn = false;
    StopBeam();
}

void ARRutherfordController::Update() {
    // This override replaces the base Update, so the base class's own work for each frame has to
    // be called here.
    TapAnywhereScript::Update();
    Billboard::FaceViewer(labels, camera_.get());
}

void ARRutherfordController::OnTap() {
    isBeamOn = !isBeamOn;
    if (!isBeamOn) {
        // A start still pending from a quick on-off would scatter with the beam off.
        StopAllTasks();
        StopBeam();
        return;
    }
    if (!labels.empty()) ObjectSwitch::SetShown(labels.front(), true);
    ParticleSwitch::Play(sourceParticles);
    StartTask(StartScattering());
}

FrameTask ARRutherfordController::StartScattering() {
    co_await Seconds(0.25f);
    ParticleSwitch::Play(passParticles);
    ParticleSwitch::Play(scatterParticles);
}

void ARRutherfordController::StopBeam() {
    if (!labels.empty()) ObjectSwitch::SetShown(labels.front(), false);
    ParticleSwitch::StopAndClear({sourceParticles, passParticles, scatterParticles});
}
