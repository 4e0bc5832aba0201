/*
 * Plays the pictures of one folder as a camera by turning the time given to Read into an index in
 * the sorted file list. Open must succeed first: it lists the files and decodes the first one,
 * whose size is the one reported from then on. The decoded picture is kept with its index, so
 * further reads within one frame period need no disk access.
 */
#include "platform/tracking/ImageFolderSource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace tracking {
namespace {

bool IsPicture(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

}  // namespace

ImageFolderSource::ImageFolderSource(std::string folder, double fps, bool loop)
    : folder_(std::move(folder)), fps_(fps > 0 ? fps : 30), loop_(loop) {}

bool ImageFolderSource::Open(std::string& error) {
    std::error_code ec;
    files_.clear();
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.is_regular_file(ec) && IsPicture(entry.path())) files_.push_back(entry.path().string());
    if (ec) {
        error = "cannot read folder " + folder_ + ": " + ec.message();
        return false;
    }
    // Directory iteration has no defined order. The sort compares text, so "10.png" plays before
    // "2.png".
    std::sort(files_.begin(), files_.end());
    if (files_.empty()) {
        error = folder_ + " holds no pictures";
        return false;
    }
    shown_ = LoadImageFile(files_.front(), error);
    if (shown_.Empty()) return false;
    width_ = shown_.width;
    height_ = shown_.height;
    shownIndex_ = 0;
    started_ = false;
    return true;
}

void ImageFolderSource::Close() {
    files_.clear();
    shown_ = {};
    shownIndex_ = -1;
}

bool ImageFolderSource::Read(double time, Frame& frame) {
    if (files_.empty()) return false;
    if (!started_) started_ = true, start_ = time;
    // The small addend keeps a product just below a whole number from falling back one picture: at
    // 30 fps, 0.1 s after the first Read gives index 3. Times before the start are held at 0.
    long index = std::max(0L, static_cast<long>(std::floor((time - start_) * fps_ + 1e-6)));
    long count = static_cast<long>(files_.size());
    if (index >= count) {
        if (!loop_) return false;
        index %= count;
    }
    if (index != shownIndex_) {
        std::string error;
        Image next = LoadImageFile(files_[index], error);
        if (next.Empty()) return false;
        shown_ = std::move(next);
        shownIndex_ = index;
    }
    frame.image = shown_;
    frame.timestamp = time;
    return true;
}

}  // namespace tracking
