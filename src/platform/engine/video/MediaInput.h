#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct AVFormatContext;
struct AVIOContext;

namespace engine {

class VideoClip;

/// What clips may hold: MP4 with H.264 and AAC, WebM with VP8 or VP9 and Vorbis or
/// Opus. FFmpeg is let read no other container or codec, so a damaged or hostile
/// file cannot reach the rest of its readers.
inline constexpr const char* kClipContainers = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";
inline constexpr const char* kClipCodecs = "h264,aac,aac_fixed,mp3,mp3float,vp8,vp9,libvpx,libvpx-vp9,vorbis,libvorbis,opus,libopus";

// An FFmpeg demuxer opened on a clip's file or bytes, with its stream
// information read. Used by the clip's probe and by the decoder.
class MediaInput {
public:
    // Opens the clip's input; on failure returns null and sets `error`.
    static std::unique_ptr<MediaInput> Open(const VideoClip& clip, std::string& error);

    ~MediaInput();
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    // The demuxer.
    AVFormatContext* format() const { return format_; }

    // Index of the best video stream, or -1.
    int videoStream() const;
    // Index of the first audio stream (audio track 0), or -1.
    int firstAudioStream() const;

private:
    MediaInput() = default;

    struct MemoryReader;
    AVFormatContext* format_ = nullptr;
    AVIOContext* io_ = nullptr;
    std::unique_ptr<MemoryReader> memory_;
};

// FFmpeg's message for an error code.
std::string FfmpegError(int code);

}  // namespace engine
