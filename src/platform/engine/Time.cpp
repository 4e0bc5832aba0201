/*
 * Reads and changes the TimeState of the current World, so a World must exist for any call here.
 * Only realtimeSinceStartup goes past that state and asks the clock itself.
 */
#include "platform/engine/Time.h"

#include "platform/engine/World.h"

namespace engine {
namespace {
TimeState& State() { return World::Current().time(); }
}  // namespace

double Time::time() { return State().time; }
// Code shared by frame updates and physics steps can use one call, as the flag picks the matching
// step.
float Time::deltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
double Time::unscaledTime() { return State().unscaledTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return World::Current().clock().Now(); }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
// Zero or a negative value is ignored and the former step stays.
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0) State().fixedDeltaTime = seconds;
}
double Time::fixedTime() { return State().fixedTime; }
long long Time::frameCount() { return State().frameCount; }
float Time::smoothDeltaTime() { return State().smoothDeltaTime; }
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }

}  // namespace engine
