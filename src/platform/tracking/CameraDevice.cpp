#include "platform/tracking/CameraDevice.h"

#include "platform/tracking/TrackingLog.h"

namespace tracking {

bool CameraDevice::Init(std::unique_ptr<FrameSource> source) {
    std::lock_guard lock(mutex_);
    if (source_) {
        LogError("camera is already initialised with " + source_->Description());
        return false;
    }
    if (!source) {
        LogError("camera needs a frame source");
        return false;
    }
    std::string error;
    if (!source->Open(error)) {
        LogError("cannot open " + source->Description() + ": " + error);
        return false;
    }
    calibration_.reset();
    if (!calibrationFile_.empty()) {
        calibration_ = CameraIntrinsics::LoadCalibration(calibrationFile_, error);
        if (!calibration_) LogWarning(error + "; assuming a " + std::to_string(fieldOfView_) + " degree field of view");
    }
    source_ = std::move(source);
    focus_ = FocusMode::Default;
    LogInfo("camera initialised: " + source_->Description());
    return true;
}

bool CameraDevice::Deinit() {
    std::lock_guard lock(mutex_);
    if (!source_) return false;
    started_ = false;
    source_->Close();
    source_.reset();
    return true;
}

bool CameraDevice::Start() {
    std::lock_guard lock(mutex_);
    if (!source_) return false;
    started_ = true;
    return true;
}

bool CameraDevice::Stop() {
    std::lock_guard lock(mutex_);
    if (!started_) return false;
    started_ = false;
    return true;
}

bool CameraDevice::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return source_ != nullptr;
}

bool CameraDevice::IsStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

bool CameraDevice::SetFocusMode(FocusMode mode) {
    std::lock_guard lock(mutex_);
    if (!source_) return false;
    if (!source_->SetAutoFocus(mode == FocusMode::ContinuousAuto)) {
        LogInfo(source_->Description() + " has no controllable focus; focus mode left as it is");
        return false;
    }
    focus_ = mode;
    return true;
}

FocusMode CameraDevice::GetFocusMode() const {
    std::lock_guard lock(mutex_);
    return focus_;
}

int CameraDevice::Width() const {
    std::lock_guard lock(mutex_);
    return source_ ? source_->Width() : 0;
}

int CameraDevice::Height() const {
    std::lock_guard lock(mutex_);
    return source_ ? source_->Height() : 0;
}

void CameraDevice::SetCalibrationFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    calibrationFile_ = path;
}

void CameraDevice::SetAssumedFieldOfView(double horizontalDegrees) {
    std::lock_guard lock(mutex_);
    fieldOfView_ = horizontalDegrees;
}

CameraIntrinsics CameraDevice::Intrinsics() const {
    std::lock_guard lock(mutex_);
    int w = source_ ? source_->Width() : 640, h = source_ ? source_->Height() : 480;
    if (w <= 0 || h <= 0) w = 640, h = 480;
    if (calibration_) return calibration_->Scaled(w, h);
    return CameraIntrinsics::FromFieldOfView(w, h, fieldOfView_);
}

bool CameraDevice::Read(double time, Frame& frame) {
    std::lock_guard lock(mutex_);
    return started_ && source_ && source_->Read(time, frame);
}

}  // namespace tracking
