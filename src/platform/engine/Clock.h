#pragma once
// The clock a world's frames run on: the real one, or a virtual one that jumps a
// fixed step per frame so headless runs and tests are deterministic and instant.
#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the clock started.
    virtual double Now() const = 0;
    /// Moves to the start of the next frame: frameSeconds after the previous one.
    virtual void NextFrame(double frameSeconds) = 0;
    virtual bool IsVirtual() const = 0;
};

/// Real time; waits so that frames start no faster than the target rate.
class RealClock final : public Clock {
public:
    RealClock();
    double Now() const override;
    void NextFrame(double frameSeconds) override;
    bool IsVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point start_;
    double lastFrame_ = 0;
};

/// Time advances only by whole frame steps.
class VirtualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void NextFrame(double frameSeconds) override { now_ += frameSeconds; }
    bool IsVirtual() const override { return true; }
    /// Jumps ahead without running frames (the next frame's delta includes it).
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

}  // namespace engine
