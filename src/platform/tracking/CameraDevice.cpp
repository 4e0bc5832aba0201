/*
 * Runs one frame source behind two mutexes, so that a slow picture read does not hold up state
 * queries. sourceMutex_ covers the source and calls into it, stateMutex_ the flags, sizes and
 * settings. Code that holds both takes sourceMutex_ first; keep that order, or two threads can
 * deadlock.
 */
#include "platform/tracking/CameraDevice.h"

#include "platform/tracking/TrackingLog.h"

namespace tracking {

bool CameraDevice::Init(std::unique_ptr<FrameSource> source) {
    std::lock_guard sourceLock(sourceMutex_);
    if (source_) {
        LogError("camera is already initialised with " + source_->Description());
        return false;
    }
    if (!source) {
        LogError("camera needs a frame source");
        return false;
    }
    std::string error;
    // Opening may be slow, so it happens before stateMutex_ is taken. On failure no member has
    // changed and Init can be tried again.
    if (!source->Open(error)) {
        LogError("cannot open " + source->Description() + ": " + error);
        return false;
    }
    std::lock_guard lock(stateMutex_);
    width_ = source->Width() > 0 ? source->Width() : 640;
    height_ = source->Height() > 0 ? source->Height() : 480;
    // The assumed field of view is set first, so an unreadable calibration file costs a warning
    // and not the camera.
    intrinsics_ = CameraIntrinsics::FromFieldOfView(width_, height_, fieldOfView_);
    if (!calibrationFile_.empty()) {
        if (auto calibration = CameraIntrinsics::LoadCalibration(calibrationFile_, error))
            intrinsics_ = calibration->Scaled(width_, height_);
        else
            LogWarning(error + "; assuming a " + std::to_string(static_cast<int>(fieldOfView_)) +
                       " degree field of view");
    }
    source_ = std::move(source);
    initialized_ = true;
    focus_ = FocusMode::Default;
    LogInfo("camera initialised: " + source_->Description());
    return true;
}

bool CameraDevice::Deinit() {
    {
        // The flags are cleared first, so new Reads turn back early. This lock is released before
        // sourceMutex_ is taken, which then waits for a Read in progress; nesting them here would
        // reverse the lock order.
        std::lock_guard lock(stateMutex_);
        if (!initialized_) return false;
        initialized_ = started_ = false;
    }
    std::lock_guard sourceLock(sourceMutex_);
    if (source_) source_->Close();
    source_.reset();
    return true;
}

bool CameraDevice::Start() {
    std::lock_guard lock(stateMutex_);
    if (!initialized_) return false;
    started_ = true;
    return true;
}

bool CameraDevice::Stop() {
    std::lock_guard lock(stateMutex_);
    if (!started_) return false;
    started_ = false;
    return true;
}

bool CameraDevice::IsInitialized() const {
    std::lock_guard lock(stateMutex_);
    return initialized_;
}

bool CameraDevice::IsStarted() const {
    std::lock_guard lock(stateMutex_);
    return started_;
}

bool CameraDevice::SetFocusMode(FocusMode mode) {
    std::lock_guard sourceLock(sourceMutex_);
    if (!source_) return false;
    // The device is only told auto focus on or off, so every mode but ContinuousAuto switches it
    // off. The exact mode is recorded once the device accepts.
    if (!source_->SetAutoFocus(mode == FocusMode::ContinuousAuto)) {
        LogInfo(source_->Description() + " has no controllable focus; focus mode left as it is");
        return false;
    }
    std::lock_guard lock(stateMutex_);
    focus_ = mode;
    return true;
}

FocusMode CameraDevice::GetFocusMode() const {
    std::lock_guard lock(stateMutex_);
    return focus_;
}

int CameraDevice::Width() const {
    std::lock_guard lock(stateMutex_);
    // width_ keeps its old value after Deinit, so the flag decides whether it is reported.
    return initialized_ ? width_ : 0;
}

int CameraDevice::Height() const {
    std::lock_guard lock(stateMutex_);
    return initialized_ ? height_ : 0;
}

void CameraDevice::SetCalibrationFile(const std::string& path) {
    std::lock_guard lock(stateMutex_);
    calibrationFile_ = path;
}

void CameraDevice::SetAssumedFieldOfView(double horizontalDegrees) {
    std::lock_guard lock(stateMutex_);
    // Used at the next Init; the current intrinsics are not recomputed.
    fieldOfView_ = horizontalDegrees;
}

CameraIntrinsics CameraDevice::Intrinsics() const {
    std::lock_guard lock(stateMutex_);
    return intrinsics_;
}

bool CameraDevice::Read(double time, Frame& frame) {
    // IsStarted() releases stateMutex_ on return, so it is not held while the source is waited
    // for.
    if (!IsStarted()) return false;
    std::lock_guard sourceLock(sourceMutex_);
    // Deinit may have run since the check above, so source_ can be null here.
    return source_ && source_->Read(time, frame);
}

}  // namespace tracking
