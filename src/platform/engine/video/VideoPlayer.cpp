/*
 * Plays a clip by running a clock and showing the picture due at each moment. Prepare starts a
 * decoder for the current clip; Advance then finishes the preparation, feeds sound ahead of the
 * clock, moves time_ on and puts the due picture into texture_. A seek sets sought_, which stays
 * set until that picture or a later one has been shown. Sound passes from the decoder into audio_,
 * the buffer set as the routed source's stream. Stop discards decoder and buffer, so the next Play
 * starts over.
 */
#include "platform/engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioStreamBuffer.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/video/FrameImage.h"
#include "platform/engine/video/VideoClip.h"
#include "platform/engine/video/VideoDecoder.h"
#include "platform/engine/video/VideoSystem.h"

namespace engine {
namespace {

// Audio handed to the source ahead of the picture, and the most it holds.
constexpr double kAudioLead = 0.15;
constexpr double kAudioCapacity = 1.0;

}  // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& t) {
    t.Base<Behaviour>();
    PAGELUME_FIELDS(t, clip, playOnAwake, waitForFirstFrame, isLooping, renderMode, targetCamera, aspectRatio,
                    audioOutputMode, targetAudioSource, loopPointReached);
    PAGELUME_OPERATIONS(t, Prepare, Play, Pause, Stop);
}

void VideoPlayer::Prepare() {
    // A repeated call for the same clip changes nothing and keeps the position, so Play and
    // SetFrame can call this first.
    if (decoder_ && clip == preparedClip_)
        return;
    if (decoder_)
        Stop();  // the clip was replaced or cleared: the old video goes
    if (!clip) {
        LogWarning("VideoPlayer on '" + name() + "' has no clip to prepare");
        return;
    }
    int audioRate = 0;
    if (audioOutputMode == VideoAudioOutputMode::AudioSource && clip->audioTrackCount() > 0) {
        audioRate = World::Current().System<AudioSystem>().mixer().outputRate();
        audio_ = std::make_shared<AudioStreamBuffer>(static_cast<std::size_t>(audioRate * kAudioCapacity));
    }
    decoder_ = std::make_unique<VideoDecoder>(clip, VideoDecoder::Options{.audioRate = audioRate});
    preparedClip_ = clip;
    if (!texture_)
        texture_ = std::make_shared<FrameImage>();
    prepared_ = false;
    ended_ = false;
    time_ = 0.0;
    // In frame_ -1 means that no picture has been shown, in sought_ that no seek is pending.
    frame_ = -1;
    sought_ = -1;
}

void VideoPlayer::Play() {
    Prepare();
    if (!decoder_)
        return;
    if (ended_)
        SetFrame(0);
    // Set after Prepare, because that may call Stop, which clears it.
    playing_ = true;
    // Otherwise FinishPreparing starts the sound once the player is prepared.
    if (prepared_)
        StartAudio();
}

void VideoPlayer::Pause() {
    playing_ = false;
    if (AudioSource* source = FedSource())
        source->Pause();
}

void VideoPlayer::Stop() {
    playing_ = false;
    if (AudioSource* source = FedSource())
        source->Stop();
    decoder_.reset();
    preparedClip_.reset();
    audio_.reset();
    prepared_ = false;
    ended_ = false;
    time_ = 0.0;
    frame_ = -1;
    sought_ = -1;
}

void VideoPlayer::SetFrame(long target) {
    Prepare();
    if (!decoder_)
        return;
    // With 250 frames a target of 300 becomes 249; a count of 0 leaves frame 0.
    target = std::clamp(target, 0L, std::max(0L, frameCount() - 1));
    decoder_->Seek(target);
    sought_ = target;
    // Frame and clock jump at once, before the picture arrives: frame 50 at 25 per second sets 2.0
    // s.
    frame_ = target;
    time_ = static_cast<double>(target) / preparedClip_->frameRate();
    ended_ = false;
    // Sound buffered from the old position must not play on after the jump.
    if (audio_)
        audio_->Clear();
}

long VideoPlayer::frameCount() const { return clip ? clip->frameCount() : 0; }

float VideoPlayer::frameRate() const { return clip ? static_cast<float>(clip->frameRate()) : 0.0f; }

void VideoPlayer::SetTargetAudioSource(int track, AudioSource* source) {
    if (track != 0) {
        LogWarning("VideoPlayer on '" + name() + "': only audio track 0 can be routed; track " +
                   std::to_string(track) + " stays silent");
        return;
    }
    targetAudioSource = source;
}

void VideoPlayer::Advance(double seconds, bool waitForDecoder) {
    if (!decoder_)
        return;
    if (clip != preparedClip_)
        return Stop();  // the clip was replaced or cleared since it was prepared
    if (!prepared_) {
        // With waitForFirstFrame off the clock runs during opening, so playback joins at the time
        // already reached instead of at frame 0.
        if (playing_ && !waitForFirstFrame)
            time_ += seconds;
        if (!FinishPreparing(waitForDecoder))
            return;
    }
    if (sought_ >= 0)
        ShowFrameDue(sought_, waitForDecoder);  // a sought picture shows even while paused
    if (!playing_)
        return;
    FeedAudio();
    time_ += seconds;
    const double rate = preparedClip_->frameRate();
    // The small addition keeps rounding errors from holding a picture back: 2.9999999 becomes 3,
    // not 2.
    ShowFrameDue(static_cast<long>(std::floor(time_ * rate + 1e-6)), waitForDecoder);
    // The last picture keeps its full time on screen: frame 249 at 25 per second ends at 10 s.
    if (decoder_->endOfStream() && time_ + 1e-9 >= static_cast<double>(frame_ + 1) / rate)
        ReachEnd();
}

// Prepared once the decoder is open and the first picture (or the sought one) is in the texture.
bool VideoPlayer::FinishPreparing(bool waitForDecoder) {
    if (waitForDecoder)
        decoder_->WaitOpened();
    if (decoder_->status() == VideoDecoder::Status::Failed) {
        LogError("VideoPlayer on '" + name() + "': " + decoder_->error());
        // Without a decoder Advance returns at once, so the error is logged once per attempt; the
        // next Prepare or Play tries again.
        decoder_.reset();
        playing_ = false;
        return false;
    }
    if (decoder_->status() == VideoDecoder::Status::Opening)
        return false;
    const long first = sought_ >= 0 ? sought_ : static_cast<long>(std::floor(time_ * preparedClip_->frameRate() + 1e-6));
    ShowFrameDue(first, waitForDecoder);
    // A stream that ended without a picture still counts as prepared, so that Advance can reach
    // its end.
    if (frame_ < 0 && !decoder_->endOfStream())
        return false;
    prepared_ = true;
    if (playing_)
        StartAudio();
    return true;
}

void VideoPlayer::ShowFrameDue(long due, bool waitForDecoder) {
    std::optional<VideoFrame> taken = decoder_->TakeFrameDue(due, waitForDecoder);
    if (!taken)
        return;
    // The old pixels are handed back before the assignment replaces them, so the decoder can reuse
    // their memory.
    decoder_->Recycle(std::move(texture_->pixels));
    *texture_ = std::move(taken->image);
    frame_ = taken->index;
    if (sought_ >= 0 && taken->index >= sought_)
        sought_ = -1;
}

// Hands the audio due soon to the routed source. While no source plays it,
// only what is already past is dropped, so the sound comes back in step.
void VideoPlayer::FeedAudio() {
    if (!audio_)
        return;
    if (!FedSource()) {
        decoder_->TakeAudioBefore(time_);
        return;
    }
    const int rate = World::Current().System<AudioSystem>().mixer().outputRate();
    for (const AudioChunk& chunk : decoder_->TakeAudioBefore(time_ + kAudioLead)) {
        std::size_t frames = chunk.stereo.size() / 2;
        // A chunk is cut only while the buffer is empty, as a cut behind queued sound would make
        // the sound jump. A chunk at 1.00 s with the clock at 1.01 s loses 480 frames at 48000 Hz.
        std::size_t late = 0;
        // After a start, seek or stall the source has nothing left: skip what is already past.
        if (chunk.time < time_ && audio_->bufferedFrames() == 0)
            late = std::min(frames, static_cast<std::size_t>(std::llround((time_ - chunk.time) * rate)));
        audio_->Push(chunk.stereo.data() + late * 2, frames - late);
    }
}

void VideoPlayer::ReachEnd() {
    if (isLooping) {
        SetFrame(0);
    } else {
        playing_ = false;
        ended_ = true;
        if (audio_)
            audio_->MarkEnded();
    }
    // Raised last, when the new state is complete, so a listener's call to Play or Stop is not
    // overwritten here.
    loopPointReached.Invoke();
}

AudioSource* VideoPlayer::RoutedSource() const {
    return audioOutputMode == VideoAudioOutputMode::AudioSource ? targetAudioSource.alive() : nullptr;
}

// A source that has since been given another stream yields null, so Pause and Stop leave its sound
// alone.
AudioSource* VideoPlayer::FedSource() const {
    AudioSource* source = RoutedSource();
    return source && audio_ && source->stream() == audio_ ? source : nullptr;
}

void VideoPlayer::StartAudio() {
    AudioSource* source = RoutedSource();
    if (!source || !audio_)
        return;
    if (source->stream() != audio_) {
        source->SetStream(audio_);
        source->Play();
    } else if (!source->isPlaying()) {
        // Resuming is tried first; Play is the fallback when that does not get the source going.
        source->UnPause();
        if (!source->isPlaying())
            source->Play();
    }
}

void VideoPlayer::OnEnable() {
    World::Current().System<VideoSystem>().Add(*this);
    // Testing the clip here avoids Prepare's warning for a player that has none yet.
    if (playOnAwake && clip)
        Play();
}

void VideoPlayer::OnDisable() {
    Stop();
    World::Current().System<VideoSystem>().Remove(*this);
}

}  // namespace engine
