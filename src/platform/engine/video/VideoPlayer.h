#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/video/VideoAspectRatio.h"
#include "platform/engine/video/VideoAudioOutputMode.h"
#include "platform/engine/video/VideoRenderMode.h"

namespace engine {

class AudioSource;
class AudioStreamBuffer;
class VideoClip;
class VideoDecoder;
struct FrameImage;
template <class T>
class TypeBuilder;

// Plays a video clip: a worker decodes ahead, and at the start of every frame
// the player advances by the frame's game time and takes the picture due into
// its texture. On the virtual clock it waits for each due picture, so headless
// runs show exactly the same frames every time.
class VideoPlayer : public Behaviour {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // Editor-set fields.
    /// The video. Replacing or clearing it after Prepare stops the player (on its
    /// next frame, or at once through Prepare, Play or SetFrame).
    std::shared_ptr<VideoClip> clip;
    /// Plays each time the player is enabled.
    bool playOnAwake = true;
    /// Time starts only once the first picture is there (else pictures are skipped to catch up).
    bool waitForFirstFrame = true;
    bool isLooping = false;
    VideoRenderMode renderMode = VideoRenderMode::RenderTexture;
    /// The camera component on whose near plane the video shows (CameraNearPlane).
    Ref<Component> targetCamera;
    VideoAspectRatio aspectRatio = VideoAspectRatio::FitVertically;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::AudioSource;
    /// The source audio track 0 plays through; stopping that source silences the video.
    Ref<AudioSource> targetAudioSource;

    /// Raised each time the end of the video is reached (looping or not).
    CallbackList<> loopPointReached;

    /// Starts opening and decoding the clip; isPrepared turns true on a later frame.
    void Prepare();
    /// True once the first picture is in the texture.
    bool isPrepared() const { return prepared_; }
    /// Plays from where it stands (preparing first when needed).
    void Play();
    /// Holds the picture and the time.
    void Pause();
    /// Stops and lets the decoder go: back to the start, not prepared.
    void Stop();
    /// True while playing (also while still preparing after Play).
    bool isPlaying() const { return playing_; }
    /// Seconds played.
    double time() const { return time_; }
    /// The frame shown (or being sought); -1 before the first.
    long frame() const { return frame_; }
    /// Jumps to a frame (clamped to the clip); the picture follows on the next frame.
    void SetFrame(long target);
    /// The clip's frames, and frames per second (0 without a clip).
    long frameCount() const;
    float frameRate() const;
    /// The current picture; exists from Prepare on and keeps its identity
    /// while its pixels change.
    std::shared_ptr<const FrameImage> texture() const { return texture_; }
    /// Routes audio track `track` into `source` (only track 0 has a route).
    void SetTargetAudioSource(int track, AudioSource* source);

    /// Moves playback on by `seconds`; `waitForDecoder` blocks for due pictures
    /// (the virtual clock). Called by the video system at the start of each frame.
    void Advance(double seconds, bool waitForDecoder);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<VideoPlayer>& t);

private:
    bool FinishPreparing(bool waitForDecoder);
    void ShowFrameDue(long due, bool waitForDecoder);
    void FeedAudio();
    void ReachEnd();
    AudioSource* RoutedSource() const;
    AudioSource* FedSource() const;  // the routed source while it plays this video's audio
    void StartAudio();

    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<VideoClip> preparedClip_;  // the clip the decoder reads
    std::shared_ptr<FrameImage> texture_;
    std::shared_ptr<AudioStreamBuffer> audio_;
    bool prepared_ = false;
    bool playing_ = false;
    bool ended_ = false;
    double time_ = 0.0;
    long frame_ = -1;
    long sought_ = -1;  // a frame asked for by SetFrame and not yet shown
};

}  // namespace engine
