/*
 * Turns a blocking device into a source that hands out its latest picture. The capture thread
 * reads the device under `deviceMutex_` and replaces `newest_` under `mutex_`; Read waits on
 * `arrived_` and takes that picture away. Open starts the thread, and Close joins it before the
 * device is closed.
 */
#include "platform/tracking/LiveCapture.h"

#include "platform/tracking/TrackingLog.h"

namespace tracking {

LiveCapture::LiveCapture(std::unique_ptr<FrameSource> device)
    : device_(std::move(device)), description_(device_->Description()) {}

LiveCapture::~LiveCapture() { Close(); }

bool LiveCapture::Open(std::string& error) {
    // Assigning to a thread that is still joinable would terminate the program, so an earlier
    // capture is ended first.
    Close();
    {
        std::lock_guard deviceLock(deviceMutex_);
        if (!device_->Open(error)) return false;
        width_ = device_->Width();
        height_ = device_->Height();
    }
    {
        std::lock_guard lock(mutex_);
        running_ = true;
        newest_.reset();
    }
    thread_ = std::thread([this] { Run(); });
    return true;
}

void LiveCapture::Close() {
    {
        std::lock_guard lock(mutex_);
        if (!running_ && !thread_.joinable()) return;
        running_ = false;
    }
    arrived_.notify_all();
    // Joined with neither mutex held, because Run needs both to finish its last pass and see that
    // `running_` is false.
    if (thread_.joinable()) thread_.join();
    std::lock_guard deviceLock(deviceMutex_);
    device_->Close();
}

void LiveCapture::Run() {
    while (true) {
        Frame picture;
        bool taken;
        try {
            std::lock_guard deviceLock(deviceMutex_);
            taken = device_->Read(0, picture);
        } catch (const std::exception& e) {
            // A picture the device or its decoder cannot give is skipped, never the end of the app.
            LogError(description_ + ": a picture could not be taken: " + e.what());
            taken = false;
        }
        // Taken before waiting for the lock, so a reader holding it does not shift the capture
        // moment.
        const Moment moment = std::chrono::steady_clock::now();
        std::unique_lock lock(mutex_);
        if (!running_) return;
        if (!taken) {
            // A device that gives nothing now may give a picture later; try again shortly.
            arrived_.wait_for(lock, std::chrono::milliseconds(10), [&] { return !running_; });
            continue;
        }
        newest_ = std::move(picture);
        newestMoment_ = moment;
        ++captured_;
        arrived_.notify_all();
    }
}

bool LiveCapture::Read(double time, Frame& frame) {
    const Moment now = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, kFreshPictureWait, [&] { return newest_.has_value() || !running_; }) || !newest_)
        return false;
    frame = std::move(*newest_);
    // A moved-from optional still counts as filled; without the reset the next Read would hand out
    // the emptied picture.
    newest_.reset();
    // Converts the steady-clock moment to the caller's clock: with `time` 12.0, a picture taken
    // 0.03 s before the call is stamped 11.97, and one arriving 0.02 s into the wait 12.02.
    frame.timestamp = time - std::chrono::duration<double>(now - newestMoment_).count();
    return true;
}

bool LiveCapture::SetAutoFocus(bool on) {
    std::lock_guard deviceLock(deviceMutex_);
    return device_->SetAutoFocus(on);
}

std::uint64_t LiveCapture::Captured() const {
    std::lock_guard lock(mutex_);
    return captured_;
}

}  // namespace tracking
