/*
 * Opens a video clip with FFmpeg, either from a file or from bytes in memory, and finds its video
 * and audio streams. For a clip in memory, FFmpeg calls MemoryReader to read and seek, and that
 * reader shares ownership of the bytes. Open hands back an input only once the container is open
 * and its streams have been probed; otherwise it returns null with FFmpeg's message in error.
 */
#include "platform/engine/video/MediaInput.h"

#include <algorithm>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

#include "platform/engine/video/VideoClip.h"

namespace engine {
namespace {

constexpr int kIoBufferSize = 32 * 1024;

// Problems are reported through our own messages; FFmpeg's own lines on
// standard error are kept to fatal ones.
void QuietFfmpeg() {
    // The log level is global to the process, so it is set just once, even when several threads
    // open clips.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

}  // namespace

// Reads a clip's bytes for FFmpeg's custom input.
struct MediaInput::MemoryReader {
    std::shared_ptr<const std::vector<std::byte>> bytes;
    std::int64_t position = 0;

    static int Read(void* opaque, std::uint8_t* buffer, int size) {
        auto* self = static_cast<MemoryReader*>(opaque);
        auto total = static_cast<std::int64_t>(self->bytes->size());
        std::int64_t n = std::min<std::int64_t>(size, total - self->position);
        // The end must be reported as AVERROR_EOF, not as a read of 0 bytes. Near the end a read
        // is cut short: at position 90 of 100, a request for 32 returns 10.
        if (n <= 0)
            return AVERROR_EOF;
        std::memcpy(buffer, self->bytes->data() + self->position, static_cast<std::size_t>(n));
        self->position += n;
        return static_cast<int>(n);
    }

    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<MemoryReader*>(opaque);
        auto total = static_cast<std::int64_t>(self->bytes->size());
        // FFmpeg uses this flag to ask for the total size, so the position stays where it is.
        if (whence & AVSEEK_SIZE)
            return total;
        // The mask drops extra flag bits from whence. A target equal to the total is allowed, and
        // the next read then reports the end.
        std::int64_t base = (whence & 3) == SEEK_CUR ? self->position : (whence & 3) == SEEK_END ? total : 0;
        std::int64_t target = base + offset;
        if (target < 0 || target > total)
            return -1;
        self->position = target;
        return target;
    }
};

std::string FfmpegError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

std::unique_ptr<MediaInput> MediaInput::Open(const VideoClip& clip, std::string& error) {
    QuietFfmpeg();
    std::unique_ptr<MediaInput> input(new MediaInput());
    AVFormatContext* format = avformat_alloc_context();
    if (clip.bytes()) {
        input->memory_ = std::make_unique<MemoryReader>(MemoryReader{clip.bytes()});
        auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
        input->io_ = avio_alloc_context(buffer, kIoBufferSize, 0, input->memory_.get(), MemoryReader::Read,
                                        nullptr, MemoryReader::Seek);
        format->pb = input->io_;
        // With this flag avformat_close_input leaves the I/O context alone, so the destructor
        // frees it.
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    const char* url = clip.bytes() ? nullptr : clip.file().c_str();
    // The format context frees these strings itself, so each must be an FFmpeg allocation and not
    // a literal.
    format->format_whitelist = av_strdup(kClipContainers);
    format->codec_whitelist = av_strdup(kClipCodecs);
    format->protocol_whitelist = av_strdup("file");
    int result = avformat_open_input(&format, url, nullptr, nullptr);  // frees `format` on failure
    if (result < 0) {
        error = FfmpegError(result);
        return nullptr;
    }
    // Stored only after a successful open, since a failed one has already freed the context. From
    // here the destructor closes it, also when probing fails below.
    input->format_ = format;
    if ((result = avformat_find_stream_info(format, nullptr)) < 0) {
        error = FfmpegError(result);
        return nullptr;
    }
    return input;
}

MediaInput::~MediaInput() {
    // The format context goes first because it still points to the I/O context. The buffer is
    // freed through io_ because FFmpeg may have replaced the one allocated in Open.
    avformat_close_input(&format_);
    if (io_ != nullptr) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

int MediaInput::videoStream() const {
    int index = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // FFmpeg's various negative error codes all become -1, the same answer firstAudioStream gives
    // for no stream.
    return index >= 0 ? index : -1;
}

int MediaInput::firstAudioStream() const {
    for (unsigned i = 0; i < format_->nb_streams; ++i)
        if (format_->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            return static_cast<int>(i);
    return -1;
}

}  // namespace engine
