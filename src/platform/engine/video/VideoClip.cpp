/*
 * Builds clips from a file or from bytes and hands them out only after probing. Both ways in
 * record the source in a fresh clip and pass it to Probe, which has Probed open the container,
 * check for a decodable video stream and store size, rate and counts in the clip. An error text
 * from Probed becomes a failed result, so a caller gets a clip only when its size and rate are
 * positive. The demuxer lives only as long as the call to Probed.
 */
#include "platform/engine/video/VideoClip.h"

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "platform/engine/video/MediaInput.h"

namespace engine {
namespace {

double FrameRateOf(const AVStream& stream) {
    // The average rate comes first and r_frame_rate is the fallback; 0 means unknown, which Probed
    // rejects. 30000/1001 gives about 29.97.
    AVRational rate = stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
}

// The stream's length in seconds: its own duration, else the container's.
double DurationOf(const AVFormatContext& format, const AVStream& stream) {
    // Counted in the stream's time base: 900000 ticks of 1/90000 s are 10 s.
    if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0)
        return static_cast<double>(stream.duration) * av_q2d(stream.time_base);
    if (format.duration != AV_NOPTS_VALUE && format.duration > 0)
        return static_cast<double>(format.duration) / AV_TIME_BASE;
    return 0.0;
}

}  // namespace

Result<std::shared_ptr<VideoClip>> VideoClip::Open(const std::filesystem::path& file) {
    std::shared_ptr<VideoClip> clip(new VideoClip());
    clip->name = file.stem().string();
    clip->file_ = file;
    return Probe(std::move(clip));
}

Result<std::shared_ptr<VideoClip>> VideoClip::FromBytes(std::string name, std::vector<std::byte> bytes) {
    std::shared_ptr<VideoClip> clip(new VideoClip());
    clip->name = std::move(name);
    // Setting bytes_ also makes origin() return the name, which Probe's error text uses.
    clip->bytes_ = std::make_shared<const std::vector<std::byte>>(std::move(bytes));
    return Probe(std::move(clip));
}

Result<std::shared_ptr<VideoClip>> VideoClip::Probe(std::shared_ptr<VideoClip> clip) {
    std::string error = Probed(*clip);
    if (!error.empty())
        return Result<std::shared_ptr<VideoClip>>::Fail(
            "cannot open video " + clip->origin() + ": " + error);
    return Result<std::shared_ptr<VideoClip>>::Ok(std::move(clip));
}

// Reads the clip's picture size, rate, length and tracks; returns why it cannot, or "".
std::string VideoClip::Probed(VideoClip& clip) {
    std::string error;
    std::unique_ptr<MediaInput> input = MediaInput::Open(clip, error);
    if (!input)
        return error;
    int index = input->videoStream();
    if (index < 0)
        return "no video stream";
    const AVStream& stream = *input->format()->streams[index];
    if (avcodec_find_decoder(stream.codecpar->codec_id) == nullptr)
        return std::string("no decoder for ") + avcodec_get_name(stream.codecpar->codec_id);
    clip.width_ = stream.codecpar->width;
    clip.height_ = stream.codecpar->height;
    clip.frameRate_ = FrameRateOf(stream);
    if (clip.width_ <= 0 || clip.height_ <= 0 || clip.frameRate_ <= 0.0)
        return "video stream without picture size or frame rate";
    // Without a stored count it is estimated: 10 s at 25 frames per second give 250, and an
    // unknown length gives 0.
    clip.frameCount_ = stream.nb_frames > 0 ? static_cast<long>(stream.nb_frames)
                                            : std::lround(DurationOf(*input->format(), stream) * clip.frameRate_);
    for (unsigned i = 0; i < input->format()->nb_streams; ++i)
        clip.audioTrackCount_ += input->format()->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
    return "";
}

}  // namespace engine
