#pragma once
// A video file played as a camera.
#include "platform/tracking/FrameSource.h"

#include <memory>

namespace tracking {

/// Pictures of a video file: Read(time) gives the frame shown `time` seconds after the first
/// Read; after the last frame Read fails.
class VideoFileSource : public FrameSource {
public:
    /// The video at `path`.
    explicit VideoFileSource(std::string path);
    ~VideoFileSource() override;

    bool Open(std::string& error) override;
    void Close() override;
    bool Read(double time, Frame& frame) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    std::string Description() const override { return "video " + path_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    int width_ = 0, height_ = 0;
};

}  // namespace tracking
