/*
 * Turns a textual camera choice into a value, and that value into a frame source. Parse splits the
 * text at its first colon, checks the device number or path, and either returns a choice or fills
 * the error. MakeSource later builds the matching source from the stored index or path, leaving
 * the synthetic case to the caller's factory.
 */
#include "platform/tracking/scene/CameraChoice.h"

#include "platform/tracking/ImageFolderSource.h"
#include "platform/tracking/LiveCapture.h"
#include "platform/tracking/VideoFileSource.h"
#include "platform/tracking/WebcamSource.h"

#include <charconv>
#include <filesystem>

namespace tracking {
namespace {

constexpr const char* kUsage = "expected webcam[:N], video:FILE, images:DIR or synthetic";

// The whole string must be consumed: "2" gives 2, while "2x" stops early and is refused. Empty
// text and overflow fail in from_chars, and "-1" parses but is below 0.
std::optional<int> DeviceNumber(const std::string& digits) {
    int value = -1;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (failure != std::errc() || end != digits.data() + digits.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::optional<CameraChoice> CameraChoice::Parse(const std::string& text, std::string& error) {
    const auto colon = text.find(':');
    // Without a colon, find gives npos and substr takes the whole text as the kind. Later colons
    // stay in the rest, so "video:a:b.mp4" names the file "a:b.mp4".
    const std::string kind = text.substr(0, colon);
    const std::string rest = colon == std::string::npos ? "" : text.substr(colon + 1);
    const bool hasRest = colon != std::string::npos;
    // Passing an error code makes the path checks below return false on a filesystem failure
    // instead of throwing.
    std::error_code ignored;
    if (kind == "synthetic" && !hasRest) return CameraChoice{Kind::Synthetic, 0, ""};
    if (kind == "webcam") {
        if (!hasRest) return CameraChoice{Kind::Webcam, 0, ""};
        if (auto number = DeviceNumber(rest)) return CameraChoice{Kind::Webcam, *number, ""};
        error = "\"" + text + "\": the webcam number must be 0 or more";
        return std::nullopt;
    }
    if (kind == "video" && hasRest) {
        if (std::filesystem::is_regular_file(rest, ignored)) return CameraChoice{Kind::Video, 0, rest};
        error = "\"" + text + "\": no video file " + rest;
        return std::nullopt;
    }
    if (kind == "images" && hasRest) {
        if (std::filesystem::is_directory(rest, ignored)) return CameraChoice{Kind::Images, 0, rest};
        error = "\"" + text + "\": no folder " + rest;
        return std::nullopt;
    }
    error = "\"" + text + "\": " + kUsage;
    return std::nullopt;
}

std::string CameraChoice::Describe() const {
    switch (kind) {
        case Kind::Webcam: return "webcam " + std::to_string(index);
        case Kind::Video: return "video " + path;
        case Kind::Images: return "pictures in " + path;
        case Kind::Synthetic: break;
    }
    return "synthetic camera";
}

std::unique_ptr<FrameSource> CameraChoice::MakeSource(
    const std::function<std::unique_ptr<FrameSource>()>& synthetic) const {
    switch (kind) {
        case Kind::Webcam: return std::make_unique<LiveCapture>(std::make_unique<WebcamSource>(index));
        case Kind::Video: return std::make_unique<VideoFileSource>(path);
        case Kind::Images: return std::make_unique<ImageFolderSource>(path, 30, true);
        case Kind::Synthetic: break;
    }
    // Reached just for the synthetic kind, so the factory must be callable then; an empty
    // std::function would throw here.
    return synthetic();
}

}  // namespace tracking
