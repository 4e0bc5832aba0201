/*
 * Turns taps on the battery and the switch into particle flow, a rebuilt path and a needle turn.
 * Both kinds of tap end in UpdateNeedle, which settles current and needle from the two flags. The
 * battery flag is static and also read by the path component, so it must change before the path is
 * rebuilt.
 */
#include "lessons/circuits/ElectricCircuitController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "lessons/circuits/ElectricCircuitPath_Comp.h"
#include "lessons/common/ParticleSwitch.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using namespace engine;

namespace {

void SetLocalAngles(const ObjectRef& object, Vector3 degrees) {
    if (object) object->transform().SetLocalEulerAngles(degrees);
}

// The angle in degrees of the turn from one rotation to the other.
float DegreesBetween(const Quaternion& a, const Quaternion& b) {
    // The absolute value is needed because a quaternion and its negative are the same rotation,
    // and the cap keeps rounding from pushing acos out of its range. For a quarter turn the dot is
    // 0.707, acos gives 45 degrees, doubled to 90.
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

}  // namespace

void ElectricCircuitController::Start() {
    if (currentFlowParticle) _path_comp = currentFlowParticle->GetComponent<ElectricCircuitPath_Comp>();
}

void ElectricCircuitController::OnTapped(SceneObject& hit) {
    if (hit.name == "Battery Holder") {
        StartTask(TurnBattery(ObjectRef(&hit)));
    } else if (hit.name == "Switch Head") {
        hit.transform().Rotate(Vector3(0, 0, 180));
        isSwitchOn = !isSwitchOn;
        UpdateNeedle();
    }
}

FrameTask ElectricCircuitController::TurnBattery(ObjectRef battery) {
    // Particles already on the wire are cleared first; left alive they would jump when the path's
    // direction reverses.
    StopCurrent();
    isBatteryOnOrigPos = !isBatteryOnOrigPos;
    RebuildPath();
    for (int step = 0; step < 6; ++step) {
        if (battery) battery->transform().Rotate(Vector3(0, 0, 30));
        co_await NextFrame();
    }
    // UpdateNeedle has the last word: with the switch open it stops the current again at once.
    PlayCurrent();
    UpdateNeedle();
}

void ElectricCircuitController::UpdateNeedle() {
    // Ends a needle turn still under way, so two tasks never pull the needle toward different
    // targets.
    StopAllTasks();
    if (!isSwitchOn) {
        StopCurrent();
        StartTask(TurnNeedle(0));
        return;
    }
    PlayCurrent();
    SetLocalAngles(magneticFieldHolder, Vector3(0, isBatteryOnOrigPos ? 180 : 0, 0));
    StartTask(TurnNeedle(isBatteryOnOrigPos ? -1 : 1));
}

FrameTask ElectricCircuitController::TurnNeedle(float state) {
    const Quaternion target = QuaternionFromEuler(Vector3(0, 0, 90 * state));
    while (compassNeedle) {
        Transform& needle = compassNeedle->transform();
        if (DegreesBetween(needle.localRotation(), target) < 0.01f) co_return;
        // Each frame covers a share of the angle left, 1/15 at 30 frames a second, so the needle
        // slows as it nears the target and the angle test above ends the turn.
        needle.SetLocalRotation(glm::slerp(needle.localRotation(), target, 2 * Time::deltaTime()));
        co_await NextFrame();
    }
}

void ElectricCircuitController::ResetCircuit() {
    isBatteryOnOrigPos = false;
    isSwitchOn = false;
    // Tasks stop before the angles are set, or a running needle turn would move the needle away
    // from rest again.
    StopAllTasks();
    RebuildPath();
    SetLocalAngles(compassNeedle, Vector3(0));
    SetLocalAngles(batteryHolder, Vector3(-90, 0, 0));
    SetLocalAngles(switchHead, Vector3(0));
    StopCurrent();
}

void ElectricCircuitController::RebuildPath() {
    if (_path_comp) _path_comp->RebuildPath();
}

void ElectricCircuitController::PlayCurrent() {
    ParticleSwitch::Play(currentFlowParticle);
    ParticleSwitch::Play(magneticFieldParticles);
}

void ElectricCircuitController::StopCurrent() {
    ParticleSwitch::StopAndClear(currentFlowParticle);
    ParticleSwitch::StopAndClear(magneticFieldParticles);
}
