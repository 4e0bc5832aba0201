#pragma once
// Engine-wide settings a page changes (gravity, target frame rate, bounce
// threshold, time scale) go through a guard: the first change of a setting
// records what it was, and when the last guard of the world is destroyed (the
// page's experience is unloaded) every recorded setting is put back, so the next
// page never inherits them. A script holds one as a member.
#include <optional>

#include "platform/engine/Math.h"

class EngineSettingsGuard {
public:
    EngineSettingsGuard() = default;
    EngineSettingsGuard(const EngineSettingsGuard&) = delete;
    EngineSettingsGuard& operator=(const EngineSettingsGuard&) = delete;
    /// Restores the recorded settings when it is the last guard that changed any.
    ~EngineSettingsGuard();

    void SetGravity(const engine::Vector3& gravity);
    void SetTargetFrameRate(int framesPerSecond);
    void SetBounceThreshold(float speed);
    void SetTimeScale(float scale);

private:
    struct Recorded;
    static Recorded& recorded();
    /// Counts this guard among the holders on its first change.
    void Hold();
    template <class T, class Get, class Set>
    void Change(std::optional<T> Recorded::*setting, Get current, Set change, T value);
    bool holding_ = false;
};
