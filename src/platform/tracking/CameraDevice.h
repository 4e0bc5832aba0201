#pragma once
// The AR camera: one frame source with a lifecycle, a focus mode and intrinsics.
#include "platform/tracking/CameraIntrinsics.h"
#include "platform/tracking/FocusMode.h"
#include "platform/tracking/FrameSource.h"

#include <memory>
#include <mutex>
#include <string>

namespace tracking {

/// Wraps a FrameSource: Init opens it, Start/Stop gate its pictures, Deinit releases it.
/// Read is called from the tracker's worker and may wait for the device; the state queries
/// (IsStarted, Intrinsics, sizes, focus mode) never wait for a Read in progress.
class CameraDevice {
public:
    /// Opens `source`; false (with a logged reason) when one is already initialised or it cannot open.
    bool Init(std::unique_ptr<FrameSource> source);

    /// Stops and releases the source; false when none was initialised.
    bool Deinit();

    /// Lets pictures through; false when not initialised.
    bool Start();

    /// Stops pictures; false when not started.
    bool Stop();

    /// True after Init until Deinit.
    bool IsInitialized() const;

    /// True after Start until Stop or Deinit.
    bool IsStarted() const;

    /// Sets the focus mode; when the device cannot do it, logs that and changes nothing.
    bool SetFocusMode(FocusMode mode);

    /// The focus mode in force.
    FocusMode GetFocusMode() const;

    /// Picture width and height in pixels (0 before Init).
    int Width() const;
    int Height() const;

    /// Uses an OpenCV calibration file for the intrinsics (read at Init); empty clears it.
    void SetCalibrationFile(const std::string& path);

    /// The field of view assumed when there is no calibration (default 60 degrees horizontal).
    void SetAssumedFieldOfView(double horizontalDegrees);

    /// The intrinsics for the picture size (fixed at Init).
    CameraIntrinsics Intrinsics() const;

    /// The picture for `time`; false when the camera is not started or the source has none.
    bool Read(double time, Frame& frame);

private:
    mutable std::mutex sourceMutex_;  // the source and calls into it
    std::unique_ptr<FrameSource> source_;
    mutable std::mutex stateMutex_;   // everything below
    bool initialized_ = false;
    bool started_ = false;
    FocusMode focus_ = FocusMode::Default;
    std::string calibrationFile_;
    double fieldOfView_ = 60.0;
    int width_ = 0, height_ = 0;
    CameraIntrinsics intrinsics_ = CameraIntrinsics::FromFieldOfView(640, 480, 60.0);
};

}  // namespace tracking
