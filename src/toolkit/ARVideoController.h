#pragma once
// The experience video: a screen standing on the page with play/pause and a
// progress slider beside it, and a full-screen view on the camera's near plane
// whose controls hide themselves during playback and come back on a tap. It
// starts by itself and rewinds, paused, at the end; its sound goes through the
// sound manager's main channel.
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/video/VideoPlayer.h"
#include "toolkit/VideoTexture.h"

class ARVideoController final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ARVideoController>& t);

    // Editor-set.
    engine::Ref<engine::VideoPlayer> vPlayer;
    /// The world-view screen showing the video.
    engine::Ref<engine::RawImage> vidRaw;
    engine::Ref<engine::SceneObject> UIWorldVid, UIWorldCtrl, UIFullCanvas;
    engine::Ref<engine::SceneObject> worldPlayBtn, worldSlider, fullPlayBtn, fullWorldBtn, fullSlider;
    /// Seconds the full-screen controls stay visible during playback.
    float autoHideTime = 3;
    std::shared_ptr<engine::Sprite> iconPlay, iconPause;

    // Run time.
    engine::Ref<engine::AudioSource> aSource;
    bool isFullScreen = false, isFullCtrlVisible = false, isPlaying = false, isPaused = false, isSeeking = false;
    float hideCounter = 0;
    engine::Ref<engine::Slider> sFull, sWorld;
    float tCurrent = 0, tDuration = 0;
    /// tCurrent / tDuration; stays 0 while the length is unknown.
    float progressTime = 0;
    float seekTime = 0;

    // Bound to the controls.
    void TogglePlayPause();
    void ToggleScreen();
    void ShowFullScCtrl();
    void SeekStart();
    void SeekEnd();
    /// At the end of the video: paused at frame 0 with the play icon.
    void ResetPlayer();
    /// The start-up task: prepare (waiting 2 s once when not prepared at once), show, play.
    engine::FrameTask AutoPlay();

    /// The picture the screens show.
    const std::shared_ptr<engine::Texture2D>& videoTexture() const { return picture_.texture(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetIcons(const std::shared_ptr<engine::Sprite>& icon);
    void SetFullControlsShown(bool shown);
    void TakeDuration();
    void ShowNearPlaneScreen(bool shown);

    VideoTexture picture_;
    engine::Ref<engine::SceneObject> nearPlaneScreen_;
};
