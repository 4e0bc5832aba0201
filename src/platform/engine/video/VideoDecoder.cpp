/*
 * Decodes a clip on one worker thread and passes pictures and sound to the owner through queues
 * guarded by mutex_. Run opens the codecs, then repeatedly waits for work and either seeks or
 * decodes one packet, whose output goes through ReceiveVideo or ReceiveAudio to PushFrame or
 * PushAudio. changed_ wakes both sides: the worker for room, a seek or a stop, the owner for a
 * picture, the end or the opening result. A seek raises generation_, so output still in progress
 * for the old position is dropped on arrival. Pixel buffers circulate through spare_ to save
 * allocations.
 */
#include "platform/engine/video/VideoDecoder.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/engine/video/MediaInput.h"
#include "platform/engine/video/VideoClip.h"

namespace engine {
namespace {

// Audio kept at most, in seconds, when the owner takes none (the oldest goes).
constexpr double kMaxQueuedAudio = 4.0;

// Returns an opened context that the caller must free, or null with `error` set. A missing codec
// and a failed allocation are both reported as a missing decoder.
AVCodecContext* OpenCodec(const AVStream& stream, int threads, std::string& error) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
    int result = context ? avcodec_parameters_to_context(context, stream.codecpar) : AVERROR_DECODER_NOT_FOUND;
    if (result >= 0) {
        context->thread_count = threads;
        context->pkt_timebase = stream.time_base;
        // The context frees this string itself, so it gets its own copy. It must be set before
        // avcodec_open2, which checks the codec against it.
        context->codec_whitelist = av_strdup(kClipCodecs);
        result = avcodec_open2(context, codec, nullptr);
    }
    if (result < 0) {
        error = std::string("cannot decode ") + avcodec_get_name(stream.codecpar->codec_id) + ": " +
                FfmpegError(result);
        avcodec_free_context(&context);
    }
    return context;
}

// With a queue of 0, WaitForWork would find no room and no picture would be decoded, so the
// minimum is one.
VideoDecoder::Options Checked(VideoDecoder::Options options) {
    options.queueFrames = std::max<std::size_t>(options.queueFrames, 1);
    options.threads = std::max(options.threads, 1);
    return options;
}

}  // namespace

// What the worker decodes with; lives on the worker thread only.
struct VideoDecoder::Codecs {
    std::unique_ptr<MediaInput> input;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    AVRational videoTimeBase{1, 1};
    std::int64_t startPts = 0;  // pts of the first picture, in the video time base
    double frameRate = 0.0;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();

    ~Codecs() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        sws_freeContext(scaler);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
    }

    // Seconds from the first picture to `pts` of stream `index`.
    double Seconds(std::int64_t pts, int index) const {
        // Sound and pictures are both measured from the first picture, so sound that starts
        // earlier gets a negative time. With startPts 3000 and a base of 1/90000, pts 6600 is 0.04
        // s.
        AVRational base = input->format()->streams[index]->time_base;
        return static_cast<double>(pts) * av_q2d(base) - static_cast<double>(startPts) * av_q2d(videoTimeBase);
    }
};

// worker_ is the last member, so everything Run touches is built before the thread starts.
VideoDecoder::VideoDecoder(std::shared_ptr<const VideoClip> clip, Options options)
      : clip_(std::move(clip)), options_(Checked(options)), worker_([this] { Run(); }) {}

VideoDecoder::~VideoDecoder() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

VideoDecoder::Status VideoDecoder::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::string VideoDecoder::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void VideoDecoder::WaitOpened() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return status_ != Status::Opening; });
}

std::optional<VideoFrame> VideoDecoder::TakeFrameDue(long due, bool wait) {
    std::optional<VideoFrame> taken;
    std::unique_lock lock(mutex_);
    for (;;) {
        // Pictures passed over are recycled: with 3, 4 and 5 queued and due 4, picture 3 goes to
        // spare_, 4 is returned and 5 stays.
        while (!frames_.empty() && frames_.front().index <= due) {
            if (taken)
                KeepSpare(std::move(taken->image.pixels));
            taken = std::move(frames_.front());
            frames_.pop_front();
            changed_.notify_all();
        }
        // Pictures arrive in display order and those left in the queue lie after `due`, so one of
        // them proves that nothing earlier is still to come.
        bool decidedPast = !frames_.empty() || ended_ || status_ == Status::Failed;
        if (!wait || decidedPast)
            return taken;
        changed_.wait(lock);
    }
}

bool VideoDecoder::endOfStream() const {
    std::lock_guard lock(mutex_);
    // A failed opening counts as the end too, since no picture will ever follow.
    return (ended_ && frames_.empty() && !seekRequest_) || status_ == Status::Failed;
}

std::vector<AudioChunk> VideoDecoder::TakeAudioBefore(double time) {
    std::vector<AudioChunk> taken;
    std::lock_guard lock(mutex_);
    // Chunks are taken whole, so one that starts just before `time` may run past it.
    while (!audio_.empty() && audio_.front().time < time) {
        queuedAudioFrames_ -= audio_.front().stereo.size() / 2;
        taken.push_back(std::move(audio_.front()));
        audio_.pop_front();
    }
    return taken;
}

void VideoDecoder::Seek(long frame) {
    {
        std::lock_guard lock(mutex_);
        seekRequest_ = frame < 0 ? 0 : frame;
        // Output of a packet being decoded right now carries the old number and is refused by the
        // push methods.
        ++generation_;
        for (VideoFrame& queued : frames_)
            KeepSpare(std::move(queued.image.pixels));
        frames_.clear();
        audio_.clear();
        queuedAudioFrames_ = 0;
        // Lets a worker that went to sleep at the end of the clip decode again.
        ended_ = false;
    }
    changed_.notify_all();
}

void VideoDecoder::Recycle(std::vector<std::uint8_t> pixels) {
    std::lock_guard lock(mutex_);
    KeepSpare(std::move(pixels));
}

void VideoDecoder::KeepSpare(std::vector<std::uint8_t> pixels) {
    // Beyond this limit, 6 with the default queue of 4, the buffer is freed instead of kept.
    if (spare_.size() < options_.queueFrames + 2)
        spare_.push_back(std::move(pixels));
}

std::vector<std::uint8_t> VideoDecoder::TakeSpareBuffer() {
    std::lock_guard lock(mutex_);
    if (spare_.empty())
        return {};
    std::vector<std::uint8_t> buffer = std::move(spare_.back());
    spare_.pop_back();
    return buffer;
}

void VideoDecoder::Run() {
    Codecs codecs;
    bool opened = Open(codecs);
    {
        std::lock_guard lock(mutex_);
        // Open wrote error_ before this, so an owner that sees Failed can already read the reason.
        status_ = opened ? Status::Ready : Status::Failed;
    }
    changed_.notify_all();
    long seekTarget = -1;
    std::uint64_t generation = 0;
    // WaitForWork fills in both variables. seekTarget is -1 unless a seek was requested, and a
    // seek takes a turn of its own before decoding goes on.
    while (opened && WaitForWork(seekTarget, generation)) {
        if (seekTarget >= 0)
            SeekTo(codecs, seekTarget);
        else
            DecodeNextPacket(codecs, generation);
    }
}

bool VideoDecoder::Open(Codecs& codecs) {
    std::string error = OpenVideo(codecs);
    if (!error.empty()) {
        std::lock_guard lock(mutex_);
        error_ = "cannot decode video " + clip_->origin() + ": " + error;
        return false;
    }
    if (options_.audioRate > 0)
        OpenAudio(codecs);
    return true;
}

// Opens the input and the video decoder; returns why it cannot, or "".
std::string VideoDecoder::OpenVideo(Codecs& codecs) {
    std::string error;
    codecs.input = MediaInput::Open(*clip_, error);
    if (!codecs.input)
        return error;
    codecs.videoIndex = codecs.input->videoStream();
    if (codecs.videoIndex < 0)
        return "no video stream";  // the file changed since the clip was probed
    const AVStream& stream = *codecs.input->format()->streams[codecs.videoIndex];
    codecs.videoTimeBase = stream.time_base;
    codecs.startPts = stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
    codecs.frameRate = clip_->frameRate();
    codecs.video = OpenCodec(stream, options_.threads, error);
    return codecs.video ? "" : error;
}

// Opens audio track 0 and its resampler to stereo float. A track that cannot
// be decoded leaves the video silent rather than unplayable.
void VideoDecoder::OpenAudio(Codecs& codecs) {
    codecs.audioIndex = codecs.input->firstAudioStream();
    if (codecs.audioIndex < 0)
        return;
    std::string ignored;
    codecs.audio = OpenCodec(*codecs.input->format()->streams[codecs.audioIndex], 1, ignored);
    if (!codecs.audio)
        return;
    // The resampler needs a definite layout, so a bare channel count gets FFmpeg's default one,
    // such as stereo for 2.
    if (codecs.audio->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&codecs.audio->ch_layout, codecs.audio->ch_layout.nb_channels);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // On failure the context is freed and nulled, and that null makes DecodeNextPacket pass over
    // this track's packets.
    if (swr_alloc_set_opts2(&codecs.resampler, &stereo, AV_SAMPLE_FMT_FLT, options_.audioRate,
                            &codecs.audio->ch_layout, codecs.audio->sample_fmt, codecs.audio->sample_rate, 0,
                            nullptr) < 0 ||
        swr_init(codecs.resampler) < 0)
        avcodec_free_context(&codecs.audio);
}

// Waits until there is room in the queue or a seek to make; false when stopping.
bool VideoDecoder::WaitForWork(long& seekTarget, std::uint64_t& generation) {
    std::unique_lock lock(mutex_);
    // A full queue does not hold back a seek. After the end only a seek or a stop wakes the
    // worker.
    changed_.wait(lock, [this] {
        return stop_ || seekRequest_ || (!ended_ && frames_.size() < options_.queueFrames);
    });
    if (stop_)
        return false;
    seekTarget = seekRequest_.value_or(-1);
    if (seekRequest_) {
        // The target and the generation are read under one lock, so the pictures decoded next are
        // matched to this seek and not to a newer one.
        dropBefore_ = *seekRequest_;
        seekRequest_.reset();
    }
    generation = generation_;
    return true;
}

void VideoDecoder::SeekTo(Codecs& codecs, long frame) {
    double seconds = static_cast<double>(frame) / codecs.frameRate;
    // Frame 50 at 25 per second is 2 s, which is 25600 ticks of 1/12800 s after startPts. The
    // backward flag asks for a keyframe at or before that point, and PushFrame drops the pictures
    // in between.
    auto target = codecs.startPts + static_cast<std::int64_t>(seconds / av_q2d(codecs.videoTimeBase));
    AVFormatContext* format = codecs.input->format();
    // If the target cannot be reached, decoding goes back to the first picture and dropBefore_
    // still skips up to the sought frame.
    if (av_seek_frame(format, codecs.videoIndex, target, AVSEEK_FLAG_BACKWARD) < 0)
        av_seek_frame(format, codecs.videoIndex, codecs.startPts, AVSEEK_FLAG_BACKWARD);
    // Discards pictures held from the old position, and lets a decoder that was drained at the end
    // accept packets again.
    avcodec_flush_buffers(codecs.video);
    if (codecs.audio) {
        avcodec_flush_buffers(codecs.audio);
        // Initialising again drops the samples the resampler still held from the old position.
        swr_init(codecs.resampler);
    }
}

void VideoDecoder::DecodeNextPacket(Codecs& codecs, std::uint64_t generation) {
    int result = av_read_frame(codecs.input->format(), codecs.packet);
    if (result < 0) {
        // End of the file (or an unreadable rest): drain what the decoders hold.
        avcodec_send_packet(codecs.video, nullptr);
        ReceiveVideo(codecs, generation);
        if (codecs.audio) {
            avcodec_send_packet(codecs.audio, nullptr);
            ReceiveAudio(codecs, generation);
        }
        MarkEnded(generation);
        return;
    }
    if (codecs.packet->stream_index == codecs.videoIndex) {
        // The receive methods loop until the decoder has nothing more to give, which leaves it
        // ready for the next packet.
        if (avcodec_send_packet(codecs.video, codecs.packet) >= 0)
            ReceiveVideo(codecs, generation);
    } else if (codecs.audio && codecs.packet->stream_index == codecs.audioIndex) {
        if (avcodec_send_packet(codecs.audio, codecs.packet) >= 0)
            ReceiveAudio(codecs, generation);
    }
    av_packet_unref(codecs.packet);
}

void VideoDecoder::ReceiveVideo(Codecs& codecs, std::uint64_t generation) {
    AVFrame* decoded = codecs.frame;
    while (avcodec_receive_frame(codecs.video, decoded) >= 0) {
        VideoFrame frame;
        std::int64_t pts = decoded->best_effort_timestamp != AV_NOPTS_VALUE ? decoded->best_effort_timestamp : 0;
        frame.time = codecs.Seconds(pts, codecs.videoIndex);
        // Rounding absorbs coarse timestamps: 0.033 s at 30 per second is 0.99, which becomes
        // frame 1.
        frame.index = std::lround(frame.time * codecs.frameRate);
        frame.image.width = decoded->width;
        frame.image.height = decoded->height;
        frame.image.pixels = TakeSpareBuffer();
        frame.image.pixels.resize(static_cast<std::size_t>(decoded->width) * decoded->height * 4);
        // The scaler is reused while size and format stay the same and rebuilt when they change
        // within the stream. If none can be made, the picture is skipped.
        codecs.scaler = sws_getCachedContext(codecs.scaler, decoded->width, decoded->height,
                                             static_cast<AVPixelFormat>(decoded->format), decoded->width,
                                             decoded->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                             nullptr);
        if (codecs.scaler != nullptr) {
            std::uint8_t* planes[1] = {frame.image.pixels.data()};
            int strides[1] = {decoded->width * 4};
            sws_scale(codecs.scaler, decoded->data, decoded->linesize, 0, decoded->height, planes, strides);
            PushFrame(std::move(frame), generation);
        }
        av_frame_unref(decoded);
    }
}

void VideoDecoder::ReceiveAudio(Codecs& codecs, std::uint64_t generation) {
    AVFrame* decoded = codecs.frame;
    while (avcodec_receive_frame(codecs.audio, decoded) >= 0) {
        AudioChunk chunk;
        std::int64_t pts = decoded->best_effort_timestamp != AV_NOPTS_VALUE ? decoded->best_effort_timestamp : 0;
        chunk.time = codecs.Seconds(pts, codecs.audioIndex);
        // This is an upper bound that counts samples waiting inside the resampler; the chunk is
        // cut to the real number after conversion.
        int capacity = swr_get_out_samples(codecs.resampler, decoded->nb_samples);
        chunk.stereo.resize(static_cast<std::size_t>(std::max(capacity, 0)) * 2);
        auto* out = reinterpret_cast<std::uint8_t*>(chunk.stereo.data());
        int converted = swr_convert(codecs.resampler, &out, capacity,
                                    const_cast<const std::uint8_t**>(decoded->extended_data), decoded->nb_samples);
        av_frame_unref(decoded);
        if (converted <= 0)
            continue;
        chunk.stereo.resize(static_cast<std::size_t>(converted) * 2);
        PushAudio(std::move(chunk), generation);
    }
}

void VideoDecoder::PushFrame(VideoFrame frame, std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    // Refuses pictures decoded for a position left by a seek, and those between the keyframe and
    // the sought frame.
    if (generation != generation_ || frame.index < dropBefore_) {
        KeepSpare(std::move(frame.image.pixels));
        return;
    }
    // The limit is tested only before a packet is read. One packet or the final drain can yield
    // several pictures, so the queue may exceed queueFrames for a while.
    frames_.push_back(std::move(frame));
    changed_.notify_all();
}

void VideoDecoder::PushAudio(AudioChunk chunk, std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    if (generation != generation_)
        return;
    queuedAudioFrames_ += chunk.stereo.size() / 2;
    audio_.push_back(std::move(chunk));
    // At 48000 Hz the limit is 192000 frames. The newest chunk stays even if it alone is longer.
    while (audio_.size() > 1 && static_cast<double>(queuedAudioFrames_) > kMaxQueuedAudio * options_.audioRate) {
        queuedAudioFrames_ -= audio_.front().stereo.size() / 2;
        audio_.pop_front();
    }
}

void VideoDecoder::MarkEnded(std::uint64_t generation) {
    {
        std::lock_guard lock(mutex_);
        // If a seek came in during the drain, this end belongs to the old position and must not
        // stop the worker.
        if (generation == generation_)
            ended_ = true;
    }
    changed_.notify_all();
}

}  // namespace engine
