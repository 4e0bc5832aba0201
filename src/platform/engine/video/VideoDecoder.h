#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/video/FrameImage.h"

namespace engine {

class VideoClip;

// A decoded picture and where it belongs in the clip.
struct VideoFrame {
    long index = 0;     // frame number from 0
    double time = 0.0;  // seconds from the first frame
    FrameImage image;
};

// Decoded sound of audio track 0: interleaved stereo float frames.
struct AudioChunk {
    double time = 0.0;  // seconds from the first video frame to the chunk's first frame
    std::vector<float> stereo;
};

// Decodes a clip on a worker thread, ahead of playback: pictures as RGBA into
// a small bounded queue (the worker waits while it is full), and audio track 0
// resampled to stereo at a given rate. The owner takes what is due; nothing it
// does waits for decoding unless it asks to.
class VideoDecoder {
public:
    // How to decode.
    struct Options {
        int audioRate = 0;             // rate of the audio delivered; 0 decodes no audio
        std::size_t queueFrames = 4;   // pictures decoded ahead at most
        int threads = 1;               // codec threads
    };

    // Where opening stands.
    enum class Status { Opening, Ready, Failed };

    // Starts opening and decoding `clip` from its first frame.
    VideoDecoder(std::shared_ptr<const VideoClip> clip, Options options);
    // Stops the worker and waits for it.
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Where opening stands; once Ready or Failed it stays so.
    Status status() const;
    // Why opening failed (empty otherwise).
    std::string error() const;
    // Waits until opening has succeeded or failed.
    void WaitOpened();

    // Takes every queued picture up to frame `due` and returns the last of
    // them (none when no such picture is queued). With `wait`, first waits
    // until every picture up to `due` has been decoded, or decoding ended.
    std::optional<VideoFrame> TakeFrameDue(long due, bool wait);

    // True once the last picture of the clip has been taken.
    bool endOfStream() const;

    // Takes the audio chunks starting before `time`.
    std::vector<AudioChunk> TakeAudioBefore(double time);

    // Starts decoding again at frame `frame`: what is queued is dropped and
    // the next picture delivered is that frame.
    void Seek(long frame);

    // Hands back the pixel memory of a picture no longer needed, for reuse.
    void Recycle(std::vector<std::uint8_t> pixels);

private:
    struct Codecs;

    void Run();
    bool Open(Codecs& codecs);
    std::string OpenVideo(Codecs& codecs);
    void OpenAudio(Codecs& codecs);
    bool WaitForWork(long& seekTarget, std::uint64_t& generation);
    void DecodeNextPacket(Codecs& codecs, std::uint64_t generation);
    void SeekTo(Codecs& codecs, long frame);
    void ReceiveVideo(Codecs& codecs, std::uint64_t generation);
    void ReceiveAudio(Codecs& codecs, std::uint64_t generation);
    void PushFrame(VideoFrame frame, std::uint64_t generation);
    void PushAudio(AudioChunk chunk, std::uint64_t generation);
    void MarkEnded(std::uint64_t generation);
    std::vector<std::uint8_t> TakeSpareBuffer();
    void KeepSpare(std::vector<std::uint8_t> pixels);  // with the lock held

    const std::shared_ptr<const VideoClip> clip_;
    const Options options_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Status status_ = Status::Opening;
    std::string error_;
    bool stop_ = false;
    std::optional<long> seekRequest_;
    std::uint64_t generation_ = 0;  // counts seeks; work of an older one is dropped
    long dropBefore_ = 0;           // pictures before this frame are skipped after a seek
    bool ended_ = false;
    std::deque<VideoFrame> frames_;
    std::deque<AudioChunk> audio_;
    std::size_t queuedAudioFrames_ = 0;
    std::vector<std::vector<std::uint8_t>> spare_;
    std::thread worker_;
};

}  // namespace engine
