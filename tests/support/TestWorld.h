#pragma once
// A headless world on the virtual clock with a temporary persistent data folder,
// for tests of every layer.
#include <filesystem>
#include <functional>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

class TestWorld {
public:
    /// silentLog: log lines are captured and not printed.
    explicit TestWorld(bool silentLog = true);
    ~TestWorld();

    engine::World& world() { return *world_; }
    engine::VirtualClock& clock() { return *clock_; }
    engine::LogCapture& log() { return log_; }
    /// The temporary persistent data folder (removed with the world).
    const std::filesystem::path& dataPath() const { return dataPath_; }

    void RunFrames(int count) { world_->RunFrames(count); }
    void RunFor(double seconds) { world_->RunFor(seconds); }
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 30) {
        return world_->RunUntil(condition, maxSeconds);
    }

private:
    engine::LogCapture log_;
    std::filesystem::path dataPath_;
    engine::VirtualClock* clock_;
    std::unique_ptr<engine::World> world_;
};
