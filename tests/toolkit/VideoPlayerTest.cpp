/*
 * Checks a video controller first by its state and then by the pixels it puts on screen. The
 * VideoController fixture wires a player, world controls and full-screen controls into one
 * controller; the tests call its methods in place of button presses, step the world and compare
 * controller, player and sliders. A derived fixture repeats the setup without a clip to cover a
 * video that never gets ready. The rendering test builds a smaller scene of its own and compares
 * screen pixels with the controller's texture.
 */
#include <cmath>
#include <memory>

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/video/VideoClip.h"
#include "support/TempFolder.h"
#include "support/VideoTestFiles.h"
#include "toolkit/ARVideoController.h"
#include "toolkit/ToolkitFixture.h"
#include "platform/engine/render/RenderWorldFixture.h"
#include "platform/engine/ui/RectTransform.h"

namespace {

using namespace engine;

// The one-second, 30-frame test clip, made once for the whole run.
std::shared_ptr<VideoClip> TestClip() {
    // The folder is declared first so that it exists when the file is written into it. Both are
    // made on the first call and kept until the program ends, while each call opens a new
    // VideoClip on the same file.
    static TempFolder folder;
    static const std::filesystem::path file = video_test::MakeVideo(folder.path(), "lesson", video_test::kEncodings[0]);
    auto opened = VideoClip::Open(file);
    // A function that returns a value cannot use ASSERT, so a failed open is recorded here and the
    // caller gets a null clip.
    EXPECT_TRUE(opened) << opened.error();
    return opened ? opened.value() : nullptr;
}

// The experience video over a one-second, 30-frame clip, with its world and full-screen controls.
class VideoController : public ToolkitFixture {
protected:
    // Reads withClip once, while building, so a derived fixture must set it before calling this.
    void SetUp() override {
        ToolkitFixture::SetUp();
        auto& videoObject = CreateObject("Video");
        player = videoObject.AddComponent<VideoPlayer>();
        if (withClip) player->clip = TestClip();
        auto canvas = [](const char* name) -> SceneObject& {
            auto& o = CreateObject(name);
            o.AddComponent<Canvas>();
            return o;
        };
        auto& worldVid = CreateObject("WorldVid");
        auto* raw = worldVid.AddComponent<RawImage>();
        auto& worldCtrl = canvas("WorldCtrl");
        auto& full = canvas("FullCanvas");
        auto button = [](const char* name, Transform* parent) -> SceneObject& {
            auto& o = CreateObject(name, parent);
            o.AddComponent<Image>();
            return o;
        };
        auto slider = [](const char* name, Transform* parent) -> SceneObject& {
            auto& o = CreateObject(name, parent);
            o.AddComponent<Slider>();
            return o;
        };
        // Both sprites look alike, but the tests compare pointers, so two separate objects are
        // enough to tell the icons apart.
        play = Sprite::Create(std::make_shared<Texture2D>(2, 2));
        pause = Sprite::Create(std::make_shared<Texture2D>(2, 2));
        // The callback creates the buttons and sliders while it assigns them. Each set hangs under
        // its own canvas, world or full screen, so the controller can switch a whole set through
        // one object.
        controller = &Add<ARVideoController>(videoObject, [&](ARVideoController& c) {
            c.vPlayer = player;
            c.vidRaw = raw;
            c.UIWorldVid = &worldVid;
            c.UIWorldCtrl = &worldCtrl;
            c.UIFullCanvas = &full;
            c.worldPlayBtn = &button("WorldPlay", &worldCtrl.transform());
            c.worldSlider = &slider("WorldSlider", &worldCtrl.transform());
            c.fullPlayBtn = &button("FullPlay", &full.transform());
            c.fullWorldBtn = &button("FullWorld", &full.transform());
            c.fullSlider = &slider("FullSlider", &full.transform());
            // Short enough for a test to look just before and just after the controls hide.
            c.autoHideTime = 0.4f;
            c.iconPlay = play;
            c.iconPause = pause;
        });
    }

    // The icon shows what a press would do: the pause sprite while playing, the play sprite while
    // paused.
    std::shared_ptr<Sprite> Icon() const { return controller->worldPlayBtn->GetComponent<Image>()->sprite; }

    bool withClip = true;
    VideoPlayer* player = nullptr;
    ARVideoController* controller = nullptr;
    std::shared_ptr<Sprite> play, pause;
};

TEST_F(VideoController, StartsByItselfShowsItsPictureAndRewindsPausedAtTheEnd) {
    test.RunFrames(3);
    EXPECT_FALSE(controller->UIFullCanvas->activeSelf());
    EXPECT_TRUE(controller->isPlaying);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(controller->vidRaw->texture, controller->videoTexture());
    EXPECT_EQ(Icon(), pause);
    EXPECT_FLOAT_EQ(controller->tDuration, 1.0f);
    EXPECT_FALSE(controller->aSource) << "without a sound manager the audio goes to no source";
    EXPECT_FALSE(player->targetAudioSource);

    test.RunFrames(30);
    EXPECT_NEAR(controller->progressTime, player->time(), 1e-5f);
    EXPECT_NEAR(controller->sWorld->value(), controller->progressTime, 1e-6f);
    EXPECT_NEAR(controller->sFull->value(), controller->progressTime, 1e-6f);
    EXPECT_EQ(controller->videoTexture()->width(), 64) << "the picture follows the player's frames";

    // One more second passes the end of the one-second clip however much has already played.
    test.RunFor(1);
    EXPECT_FALSE(controller->isPlaying);
    EXPECT_TRUE(controller->isPaused);
    EXPECT_EQ(player->frame(), 0);
    EXPECT_EQ(Icon(), play);
    EXPECT_EQ(controller->sWorld->value(), 0);
}

TEST_F(VideoController, ASeekWhilePausedLeavesItStandingButCountedAsPlaying) {
    test.RunFrames(10);
    controller->TogglePlayPause();
    EXPECT_TRUE(controller->isPaused);
    controller->SeekStart();
    controller->sWorld->SetValue(0.5f);
    controller->SeekEnd();
    EXPECT_FLOAT_EQ(controller->seekTime, 0.5f) << "only the world slider moved";
    EXPECT_TRUE(controller->isPlaying);
    test.RunFrames(2);
    // Half of the 30 frames: 0.5 * 30 = 15.
    EXPECT_EQ(player->frame(), 15);
    EXPECT_FALSE(player->isPlaying()) << "the video stands still";

    controller->SeekStart();
    controller->SeekEnd();
    EXPECT_FLOAT_EQ(controller->seekTime, 0.5f) << "no slider moved: the previous seek time";

    // The seek left isPlaying true although the player stands still, so the first toggle goes to
    // paused and only the second starts the player.
    controller->TogglePlayPause();
    EXPECT_FALSE(player->isPlaying()) << "the first press pauses, which shows nothing new";
    controller->TogglePlayPause();
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoController, FullScreenControlsHideDuringPlaybackOnlyAndComeBackOnATap) {
    test.RunFrames(2);
    controller->ToggleScreen();
    EXPECT_TRUE(controller->UIFullCanvas->activeSelf());
    EXPECT_FALSE(controller->UIWorldVid->activeSelf());
    EXPECT_FALSE(controller->UIWorldCtrl->activeSelf());
    EXPECT_EQ(player->renderMode, VideoRenderMode::CameraNearPlane);
    EXPECT_TRUE(controller->isFullCtrlVisible);
    // 0.3 s is still below the 0.4 s hide time; the next 0.2 s bring the total to 0.5 s and past
    // it.
    test.RunFor(0.3);
    EXPECT_TRUE(controller->fullSlider->activeSelf());
    test.RunFor(0.2);
    EXPECT_FALSE(controller->fullSlider->activeSelf()) << "hidden after autoHideTime while playing";
    EXPECT_FALSE(controller->fullPlayBtn->activeSelf());
    controller->ShowFullScCtrl();
    EXPECT_TRUE(controller->fullPlayBtn->activeSelf());

    // The 2 s that follow are five times the hide time, so controls still visible then prove that
    // the timer does not hide them during a pause.
    controller->TogglePlayPause();  // paused: the controls stay
    test.RunFor(2);
    EXPECT_TRUE(controller->fullWorldBtn->activeSelf());
    EXPECT_TRUE(controller->isPaused) << "switching views does not change playback";

    controller->ToggleScreen();
    EXPECT_FALSE(controller->UIFullCanvas->activeSelf());
    EXPECT_TRUE(controller->UIWorldVid->activeSelf());
    EXPECT_EQ(player->renderMode, VideoRenderMode::RenderTexture);
}

// The same without a clip: it can never be prepared.
class UnpreparedVideo : public VideoController {
protected:
    // The flag must change before the base setup runs, because that is where it decides whether
    // the player gets a clip.
    void SetUp() override {
        withClip = false;
        VideoController::SetUp();
    }
};

// The two runs lie on either side of the 2 s limit: 1.9 s, then 1.9 + 0.2 = 2.1 s.
TEST_F(UnpreparedVideo, IsStartedAnywayAfterTwoSecondsAndReportsNoProgress) {
    test.RunFor(1.9);
    EXPECT_FALSE(controller->isPlaying) << "waiting up to 2 seconds for it";
    test.RunFor(0.2);
    EXPECT_TRUE(controller->isPlaying);
    EXPECT_EQ(controller->tDuration, 0);
    test.RunFrames(5);
    EXPECT_EQ(controller->progressTime, 0);
    // The duration is 0, so dividing a time by it could give NaN; the slider must still hold an
    // ordinary number.
    EXPECT_FALSE(std::isnan(controller->sWorld->value()));
}

using VideoOnScreen = RenderWorldFixture;

TEST_F(VideoOnScreen, TheFrameShowsOnAWorldSurfaceAndFullScreenOnTheNearPlane) {
    // This test does not go through the VideoController setup, so it registers the toolkit
    // components and tags the main camera itself.
    RegisterToolkitComponents(TypeRegistry::Global());
    Camera& camera = AddCamera(Color::Black());
    camera.sceneObject().tag = "MainCamera";
    auto& board = CreateObject("Board");  // a 4 x 4 screen standing in the scene
    board.AddComponent<RectTransform>()->SetSizeDelta({4, 4});
    board.AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    auto* raw = board.AddComponent<RawImage>();
    auto& videoObject = CreateObject("Video");
    auto* player = videoObject.AddComponent<VideoPlayer>();
    player->clip = TestClip();
    // Only the player, the raw image and the board are set. Sliders, buttons, icons and the
    // full-screen canvas stay empty, so this also runs the controller without any controls.
    auto& controller = *videoObject.AddComponent<ARVideoController>();
    controller.vPlayer = player;
    controller.vidRaw = raw;
    controller.UIWorldVid = &board;

    test.RunFor(2.1);  // the clip was not prepared at once: the start waits its 2 seconds
    test.RunFrames(12);
    auto image = Frame();
    const int cx = width / 2, cy = height / 2;
    // The middle of the picture, which is 64 pixels wide and, at 4:3, 48 high.
    const Color shown = controller.videoTexture()->GetPixel(32, 24);
    // Guards the comparisons below: a black frame would match the black background and prove
    // nothing.
    EXPECT_GT(shown.r, 0.1f) << "a grey frame of the clip";
    EXPECT_TRUE(Near(image->GetPixel(cx, cy), shown, 0.04f)) << "the raw image shows the current frame";
    EXPECT_TRUE(Near(image->GetPixel(3, 3), Color::Black())) << "only on the board";

    controller.ToggleScreen();
    test.RunFrames(6);
    image = Frame();
    // The clip has moved on and its brightness with it, so the reference colour is read again; the
    // earlier one would no longer match.
    const Color now = controller.videoTexture()->GetPixel(32, 24);
    EXPECT_GT(now.r, shown.r) << "later frames are lighter";
    EXPECT_FALSE(board.activeSelf());
    EXPECT_TRUE(Near(image->GetPixel(cx, cy), now, 0.04f)) << "full screen, on the near plane";
    EXPECT_TRUE(Near(image->GetPixel(3, cy), now, 0.04f)) << "as wide as the view";
    EXPECT_TRUE(Near(image->GetPixel(cx, height - 3), Color::Black())) << "a 4:3 picture fits inside: bars above";

    controller.ToggleScreen();
    image = Frame();
    EXPECT_TRUE(Near(image->GetPixel(3, cy), Color::Black())) << "back on the board only";
}

}  // namespace
