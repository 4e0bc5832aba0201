#pragma once
// A V4L2 webcam read through OpenCV.
#include "platform/tracking/FrameSource.h"

#include <memory>

namespace tracking {

/// Pictures from a webcam; Read returns the device's newest picture whatever the time.
class WebcamSource : public FrameSource {
public:
    /// The webcam /dev/video<index>, asked for the given picture size.
    explicit WebcamSource(int index = 0, int width = 640, int height = 480);
    ~WebcamSource() override;

    bool Open(std::string& error) override;
    void Close() override;
    bool Read(double time, Frame& frame) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool SetAutoFocus(bool on) override;
    std::string Description() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int index_, width_, height_;
};

}  // namespace tracking
