#pragma once
// Where camera pictures come from: a webcam, a video file, an image folder or a synthetic scene.
#include "platform/tracking/Frame.h"

#include <string>

namespace tracking {

/// A producer of camera pictures. Open/Close/Read are called from one thread at a time.
class FrameSource {
public:
    virtual ~FrameSource() = default;

    /// Opens the source; false and `error` set when it cannot be used.
    virtual bool Open(std::string& error) = 0;

    /// Releases the source.
    virtual void Close() = 0;

    /// The picture for `time` (seconds since the camera started); false when no picture
    /// is available (the source ended or failed).
    virtual bool Read(double time, Frame& frame) = 0;

    /// Picture width in pixels (known once open).
    virtual int Width() const = 0;

    /// Picture height in pixels (known once open).
    virtual int Height() const = 0;

    /// Turns continuous auto-focus on or off; false when the device cannot.
    virtual bool SetAutoFocus(bool on) { return false; }

    /// A short description for log lines ("webcam 0", "video a.mp4").
    virtual std::string Description() const = 0;
};

}  // namespace tracking
