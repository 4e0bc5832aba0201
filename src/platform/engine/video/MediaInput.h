#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct AVFormatContext;
struct AVIOContext;

namespace engine {

class VideoClip;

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
