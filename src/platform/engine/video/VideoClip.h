#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Result.h"

namespace engine {

// A video file (MP4 with H.264/AAC, WebM with VP8/VP9 and Vorbis/Opus, or
// whatever else FFmpeg reads) known to hold a decodable video stream. The
// clip keeps where its bytes are and what probing found; players decode it.
class VideoClip : public Asset {
public:
    // Probes a file; the clip is named after the file's stem. A failure's
    // message names the file.
    static Result<std::shared_ptr<VideoClip>> Open(const std::filesystem::path& file);

    // Probes a video held in memory (as a bundle hands it over).
    static Result<std::shared_ptr<VideoClip>> FromBytes(std::string name, std::vector<std::byte> bytes);

    std::string_view AssetType() const override { return "VideoClip"; }
    // Picture size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // Frames per second.
    double frameRate() const { return frameRate_; }
    // Number of frames.
    long frameCount() const { return frameCount_; }
    // Length in seconds.
    double length() const { return frameRate_ > 0.0 ? static_cast<double>(frameCount_) / frameRate_ : 0.0; }
    // Number of audio tracks.
    int audioTrackCount() const { return audioTrackCount_; }

    // The file the clip reads, empty for a clip in memory.
    const std::filesystem::path& file() const { return file_; }
    // The bytes of a clip in memory, null for a file.
    const std::shared_ptr<const std::vector<std::byte>>& bytes() const { return bytes_; }
    // What messages call the clip: its file's path, or its name when in memory.
    std::string origin() const { return bytes_ ? name : file_.string(); }

private:
    VideoClip() = default;
    static Result<std::shared_ptr<VideoClip>> Probe(std::shared_ptr<VideoClip> clip);
    static std::string Probed(VideoClip& clip);

    std::filesystem::path file_;
    std::shared_ptr<const std::vector<std::byte>> bytes_;
    int width_ = 0;
    int height_ = 0;
    double frameRate_ = 0.0;
    long frameCount_ = 0;
    int audioTrackCount_ = 0;
};

}  // namespace engine
