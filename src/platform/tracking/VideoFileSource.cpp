/*
 * Plays a video file against the caller's clock: the first Read after opening fixes time zero, and
 * each Read turns its time into a frame index through the frame rate. Open has to succeed first;
 * it also clears the time origin and the frame counter. Frames are decoded one after another, and
 * only a step back in time seeks.
 */
#include "platform/tracking/VideoFileSource.h"

#include "platform/tracking/CvImage.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <cmath>
#include <filesystem>
#include <optional>

namespace tracking {

struct VideoFileSource::Impl {
    cv::VideoCapture capture;
    double fps = 30;
    std::optional<double> start;
    long shown = -1;  // index of the frame in `current`
    cv::Mat current;
};

VideoFileSource::VideoFileSource(std::string path) : impl_(std::make_unique<Impl>()), path_(std::move(path)) {}

VideoFileSource::~VideoFileSource() = default;

bool VideoFileSource::Open(std::string& error) {
    if (!std::filesystem::is_regular_file(path_)) {
        error = path_ + " does not exist";
        return false;
    }
    try {
        if (!impl_->capture.open(path_, cv::CAP_FFMPEG)) {
            error = path_ + " is not a readable video";
            return false;
        }
    } catch (const cv::Exception& e) {
        error = e.what();
        return false;
    }
    double fps = impl_->capture.get(cv::CAP_PROP_FPS);
    // A rate that is zero, negative, not a number or absurdly high would spoil the frame index, so
    // 30 replaces it.
    impl_->fps = fps > 0 && fps < 1000 ? fps : 30;
    width_ = static_cast<int>(impl_->capture.get(cv::CAP_PROP_FRAME_WIDTH));
    height_ = static_cast<int>(impl_->capture.get(cv::CAP_PROP_FRAME_HEIGHT));
    impl_->start.reset();
    impl_->shown = -1;
    return true;
}

void VideoFileSource::Close() { impl_->capture.release(); }

bool VideoFileSource::Read(double time, Frame& frame) {
    if (!impl_->capture.isOpened()) return false;
    if (!impl_->start) impl_->start = time;
    // The small addition absorbs rounding: 0.1 s at 30 frames a second may come out as 2.9999999
    // and still has to give frame 3.
    long wanted = std::max(0L, static_cast<long>(std::floor((time - *impl_->start) * impl_->fps + 1e-6)));
    if (wanted < impl_->shown) {
        impl_->capture.set(cv::CAP_PROP_POS_FRAMES, static_cast<double>(wanted));
        // One less than wanted, so that the loop decodes exactly one frame after the seek.
        impl_->shown = wanted - 1;
    }
    while (impl_->shown < wanted) {
        if (!impl_->capture.read(impl_->current) || impl_->current.empty()) return false;
        ++impl_->shown;
    }
    cv::Mat rgb;
    cv::cvtColor(impl_->current, rgb, cv::COLOR_BGR2RGB);
    frame.image = FromMat(rgb);
    frame.timestamp = time;
    return true;
}

}  // namespace tracking
