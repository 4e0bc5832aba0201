/*
 * Lets several scripts change engine-wide settings and puts the old values back when the last of
 * them is gone. All guards share one static record holding a holder count and the first-seen value
 * of each changed setting. Every setter goes through Change, which registers the guard, records
 * the value if needed and then applies the new one.
 */
#include "lessons/common/EngineSettingsGuard.h"

#include <optional>

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Physics.h"

// What the settings were before the first guard changed them, while guards hold them.
struct EngineSettingsGuard::Recorded {
    // Counts guards that have changed something; an empty optional below means that setting was
    // never touched and needs no restoring.
    int holders = 0;
    std::optional<engine::Vector3> gravity;
    std::optional<int> targetFrameRate;
    std::optional<float> bounceThreshold;
    std::optional<float> timeScale;
};

EngineSettingsGuard::Recorded& EngineSettingsGuard::recorded() {
    static Recorded settings;
    return settings;
}

EngineSettingsGuard::~EngineSettingsGuard() {
    // A guard that changed nothing was never counted, so it must not lower the count.
    if (!holding_) return;
    Recorded& r = recorded();
    if (--r.holders > 0) return;
    // Without a current world the values are not written back, but the record is still cleared
    // below so that stale values cannot reach later guards.
    if (engine::World::HasCurrent()) {
        if (r.gravity) engine::Physics::SetGravity(*r.gravity);
        if (r.targetFrameRate) engine::Application::SetTargetFrameRate(*r.targetFrameRate);
        if (r.bounceThreshold) engine::Physics::SetBounceThreshold(*r.bounceThreshold);
        if (r.timeScale) engine::Time::SetTimeScale(*r.timeScale);
    }
    r = Recorded{};
}

void EngineSettingsGuard::Hold() {
    if (holding_) return;
    holding_ = true;
    ++recorded().holders;
}

// Records a setting's value before its first change while guards hold, then changes it.
template <class T, class Get, class Set>
void EngineSettingsGuard::Change(std::optional<T> Recorded::*setting, Get current, Set change, T value) {
    Hold();
    // Only the first change records: with a time scale of 1, setting 0.5 and then 0 keeps 1 as the
    // value to restore, even when two guards made the changes.
    if (!(recorded().*setting)) recorded().*setting = current();
    change(value);
}

void EngineSettingsGuard::SetGravity(const engine::Vector3& gravity) {
    Change(&Recorded::gravity, engine::Physics::gravity, engine::Physics::SetGravity, gravity);
}

void EngineSettingsGuard::SetTargetFrameRate(int framesPerSecond) {
    Change(&Recorded::targetFrameRate, engine::Application::targetFrameRate, engine::Application::SetTargetFrameRate,
           framesPerSecond);
}

void EngineSettingsGuard::SetBounceThreshold(float speed) {
    Change(&Recorded::bounceThreshold, engine::Physics::bounceThreshold, engine::Physics::SetBounceThreshold, speed);
}

void EngineSettingsGuard::SetTimeScale(float scale) {
    Change(&Recorded::timeScale, engine::Time::timeScale, engine::Time::SetTimeScale, scale);
}
