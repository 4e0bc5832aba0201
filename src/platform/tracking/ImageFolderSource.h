#pragma once
// A folder of pictures played as a camera.
#include "platform/tracking/FrameSource.h"

#include <string>
#include <vector>

namespace tracking {

/// The PNG/JPEG/BMP files of a folder in name order, one per 1/fps seconds after the first
/// Read; after the last one Read fails unless the sequence loops.
class ImageFolderSource : public FrameSource {
public:
    /// The pictures in `folder`, shown at `fps`.
    explicit ImageFolderSource(std::string folder, double fps = 30, bool loop = false);

    bool Open(std::string& error) override;
    void Close() override;
    bool Read(double time, Frame& frame) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    std::string Description() const override { return "image folder " + folder_; }

private:
    std::string folder_;
    double fps_;
    bool loop_;
    std::vector<std::string> files_;
    int width_ = 0, height_ = 0;
    bool started_ = false;
    double start_ = 0;
    long shownIndex_ = -1;
    Image shown_;
};

}  // namespace tracking
