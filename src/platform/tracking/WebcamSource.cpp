/*
 * Wraps an OpenCV V4L2 capture as a frame source: Open picks the device and negotiates the size,
 * Read converts one picture to RGB, and Close releases the device.
 */
#include "platform/tracking/WebcamSource.h"

#include "platform/tracking/CvImage.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

namespace tracking {

struct WebcamSource::Impl {
    cv::VideoCapture capture;
};

WebcamSource::WebcamSource(int index, int width, int height)
    : impl_(std::make_unique<Impl>()), index_(index), width_(width), height_(height) {}

WebcamSource::~WebcamSource() = default;

bool WebcamSource::Open(std::string& error) {
    try {
        if (!impl_->capture.open(index_, cv::CAP_V4L2)) {
            error = "no webcam at /dev/video" + std::to_string(index_);
            return false;
        }
        impl_->capture.set(cv::CAP_PROP_FRAME_WIDTH, width_);
        impl_->capture.set(cv::CAP_PROP_FRAME_HEIGHT, height_);
        // The driver may settle on another size than the one asked for, so the members are
        // overwritten with what it reports. A later Open then asks for that size, not the
        // constructor's.
        width_ = static_cast<int>(impl_->capture.get(cv::CAP_PROP_FRAME_WIDTH));
        height_ = static_cast<int>(impl_->capture.get(cv::CAP_PROP_FRAME_HEIGHT));
    } catch (const cv::Exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

void WebcamSource::Close() { impl_->capture.release(); }

bool WebcamSource::Read(double time, Frame& frame) {
    cv::Mat bgr;
    if (!impl_->capture.read(bgr) || bgr.empty()) return false;
    // Converted straight into the frame's own buffer: no further copy.
    frame.image = Image{bgr.cols, bgr.rows, 3, std::vector<std::uint8_t>(bgr.total() * 3)};
    cv::Mat rgb = AsMat(frame.image);
    // The target already has the size and type cvtColor needs, so OpenCV keeps its buffer; with a
    // mismatch it would allocate another one and the frame's pixels would stay zero.
    cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    frame.timestamp = time;
    return true;
}

bool WebcamSource::SetAutoFocus(bool on) {
    return impl_->capture.isOpened() && impl_->capture.set(cv::CAP_PROP_AUTOFOCUS, on ? 1 : 0);
}

std::string WebcamSource::Description() const { return "webcam " + std::to_string(index_); }

}  // namespace tracking
