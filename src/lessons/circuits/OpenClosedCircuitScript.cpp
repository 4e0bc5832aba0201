/*
 * Swings a hook switch between open and shut on each tap and keeps lamp, bulb material and sound
 * in step with it. A tap flips isClosed and starts MoveSwitch, which lights the bulb only when the
 * swing ends. Opening darkens the bulb at once, before the hook moves.
 */
#include "lessons/circuits/OpenClosedCircuitScript.h"

#include <cmath>

#include "lessons/common/LessonSound.h"
#include "lessons/common/MaterialSwap.h"
#include "lessons/common/ParticleSwitch.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using namespace engine;

namespace {

// A local angle of 0..360 as -180..180, so 359 is just below 0.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

}  // namespace

void OpenClosedCircuitScript::Start() {
    SetLight(false);
    isClosed = false;
    // Must be read before the first tap, since closing replaces the bulb's material and this is
    // what opening puts back.
    bulbOffMat_ = MaterialSwap::Current(bulb);
    ParticleSwitch::Play(touchRipple);
}

void OpenClosedCircuitScript::OnTapped(SceneObject&) {
    ParticleSwitch::StopAndClear(touchRipple);
    // Ends a swing still under way; otherwise two tasks would pull the hook towards different
    // angles.
    StopAllTasks();
    isClosed = !isClosed;
    if (!isClosed) {
        MaterialSwap::Put(bulb, bulbOffMat_);
        SetLight(false);
    }
    StartTask(MoveSwitch(isClosed ? 0 : 30));
}

FrameTask OpenClosedCircuitScript::MoveSwitch(float targetZ) {
    float t = 0;
    while (hookSwitch) {
        Transform& hook = hookSwitch->transform();
        Vector3 angles = hook.localEulerAngles();
        if (std::abs(Signed(angles.z) - targetZ) < 0.1f) break;
        t += 1.5f * Time::deltaTime();
        // Starts from the current angle each frame, so the swing eases in: from 30 to 0 with 0.02
        // s frames, t is 0.03 then 0.06, giving 29.1 then about 27.35. Once t reaches 1 the angle
        // lands on the target, so the loop ends.
        angles.z = std::lerp(Signed(angles.z), targetZ, std::min(t, 1.0f));
        hook.SetLocalEulerAngles(angles);
        co_await NextFrame();
    }
    if (isClosed) {
        LessonSound::PlayOnMain("ClosedCircuit");
        MaterialSwap::Put(bulb, bulbOnMat);
        SetLight(true);
    } else {
        LessonSound::PlayOnMain("OpenCircuit");
    }
}

void OpenClosedCircuitScript::SetLight(bool on) {
    if (lampLight) lampLight->SetEnabled(on);
}
