#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/engine/video/FrameImage.h"

// Short videos made by FFmpeg's own encoders for the video tests: 64x48 pixels,
// 30 frames per second, one second long, a key frame every 10 frames, and a
// 440 Hz tone as audio track 0. Frame n is a flat grey whose level tells n.
namespace video_test {

// One way to encode: the file's extension and the ffmpeg codec options.
struct Encoding {
    const char* name;
    const char* extension;
    const char* codecs;
};

// Names the encoding in test output.
void PrintTo(const Encoding& encoding, std::ostream* out);

// MP4 with H.264 and AAC, WebM with VP8 and Vorbis, WebM with VP9 and Opus.
extern const Encoding kEncodings[3];

// Writes the test video in `encoding` as folder/name.<extension> and returns its path.
std::filesystem::path MakeVideo(const std::filesystem::path& folder, const std::string& name,
                                const Encoding& encoding, double seconds = 1.0);

// The frame number a picture of the test video shows, read from its centre pixel.
long FrameShown(const engine::FrameImage& image);

}  // namespace video_test
