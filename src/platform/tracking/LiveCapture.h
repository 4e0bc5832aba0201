#pragma once
// A live camera read on its own thread: pictures are taken as fast as the device gives
// them, only the newest is kept, and it is stamped with the moment it was taken, so a
// slow tracker frame never leaves it with stale pictures buffered in the device.
#include "platform/tracking/FrameSource.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace tracking {

/// Wraps a live source (a webcam) with a capture thread that keeps the newest picture.
class LiveCapture : public FrameSource {
public:
    /// How long Read waits for a picture newer than the one it gave last.
    static constexpr std::chrono::milliseconds kFreshPictureWait{100};

    /// Captures from `device` (must not be null) once opened.
    explicit LiveCapture(std::unique_ptr<FrameSource> device);
    ~LiveCapture() override;

    /// Opens the device and starts capturing.
    bool Open(std::string& error) override;
    /// Stops capturing and closes the device.
    void Close() override;
    /// The newest picture not given before (waiting up to kFreshPictureWait for one),
    /// moved out without a copy; its timestamp is the capture moment on the clock of
    /// `time` (the caller's now). False when none came.
    bool Read(double time, Frame& frame) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool SetAutoFocus(bool on) override;
    std::string Description() const override { return description_; }

    /// Pictures taken from the device so far (also those replaced before anyone read them).
    std::uint64_t Captured() const;

private:
    using Moment = std::chrono::steady_clock::time_point;
    void Run();

    std::unique_ptr<FrameSource> device_;
    std::mutex deviceMutex_;  // calls into the device
    mutable std::mutex mutex_;  // everything below
    std::condition_variable arrived_;
    std::thread thread_;
    bool running_ = false;
    std::optional<Frame> newest_;
    Moment newestMoment_;
    std::uint64_t captured_ = 0;
    int width_ = 0, height_ = 0;
    std::string description_;
};

}  // namespace tracking
