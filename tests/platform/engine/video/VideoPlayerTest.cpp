/*
 * Plays a short generated video in a headless world and checks the player by what it reports and
 * by the frame number read back from its picture. One encoded file serves the whole suite, while
 * each test opens its own clip and gets a new world and player. Tests step the world in frames of
 * 1/60 s, so two of them advance the 30 fps video by one picture and sixty play it through.
 */
#include "platform/engine/video/VideoPlayer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/video/FrameImage.h"
#include "platform/engine/video/VideoClip.h"
#include "support/VideoTestFiles.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// A player on a one-second MP4 (30 frames, a tone on audio track 0) in a headless world.
class VideoPlayerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder();
        file_ = video_test::MakeVideo(folder_->path(), "lesson", video_test::kEncodings[0]);
    }
    static void TearDownTestSuite() { delete folder_; }

    VideoPlayerTest() {
        auto opened = VideoClip::Open(file_);
        EXPECT_TRUE(opened) << opened.error();
        clip_ = opened.value();
        screen_ = &world_.world().CreateObject("screen");
        player_ = screen_->AddComponent<VideoPlayer>();
        player_->clip = clip_;
    }

    // Starts counting the ends raised from now on, so a test that checks ends_ has to call this
    // before it plays.
    int EndsCounted() {
        player_->loopPointReached.AddListener([this] { ++ends_; });
        return 0;
    }

    // Loudness of the next mixed frames.
    float MixedLoudness() {
        // Two samples a frame, 960 in all. Silence sums to exactly 0, and the tests' threshold of
        // 10 is a mean of about 0.01 a sample.
        std::vector<float> out(2 * 480);
        world_.world().System<AudioSystem>().mixer().Mix(out.data(), 480);
        float sum = 0.0f;
        for (float v : out)
            sum += std::abs(v);
        return sum;
    }

    static TempFolder* folder_;
    static std::filesystem::path file_;
    TestWorld world_;
    std::shared_ptr<VideoClip> clip_;
    SceneObject* screen_ = nullptr;
    VideoPlayer* player_ = nullptr;
    int ends_ = 0;
};

TempFolder* VideoPlayerTest::folder_ = nullptr;
std::filesystem::path VideoPlayerTest::file_;

TEST_F(VideoPlayerTest, PreparesPlaysToItsEndAndRaisesTheEndOnce) {
    EndsCounted();
    player_->Prepare();
    // Prepare only asks; the clip is ready after the next world frame. The texture exists before
    // that and is filled later, so a caller can hold on to it.
    EXPECT_FALSE(player_->isPrepared());
    std::shared_ptr<const FrameImage> texture = player_->texture();
    ASSERT_TRUE(texture);
    world_.RunFrames(1);
    ASSERT_TRUE(player_->isPrepared());
    EXPECT_EQ(texture->width, 64);
    EXPECT_EQ(video_test::FrameShown(*texture), 0);
    EXPECT_EQ(player_->frameCount(), 30);
    EXPECT_FLOAT_EQ(player_->frameRate(), 30.0f);
    EXPECT_FALSE(player_->isPlaying());

    player_->Play();
    world_.RunFrames(30);
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_NEAR(player_->time(), 0.5, 1e-6);
    EXPECT_EQ(player_->frame(), 15);
    EXPECT_EQ(video_test::FrameShown(*texture), 15) << "the same texture shows each new picture";
    // 59 frames have then run, one short of the clip's end; the sixtieth raises it.
    world_.RunFrames(29);
    EXPECT_EQ(ends_, 0);
    world_.RunFrames(1);
    EXPECT_EQ(ends_, 1);
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_EQ(player_->frame(), 29);
    world_.RunFrames(20);
    EXPECT_EQ(ends_, 1) << "raised once";
    EXPECT_EQ(player_->texture(), texture);
}

TEST_F(VideoPlayerTest, SeeksPausesAndResumes) {
    player_->Play();
    world_.RunFrames(10);
    player_->Pause();
    double paused = player_->time();
    world_.RunFrames(20);
    EXPECT_EQ(player_->time(), paused);
    EXPECT_FALSE(player_->isPlaying());

    // SetFrame changes the frame number at once, but the picture is checked only after the world
    // has run a frame.
    player_->SetFrame(20);
    EXPECT_EQ(player_->frame(), 20);
    world_.RunFrames(1);
    EXPECT_EQ(video_test::FrameShown(*player_->texture()), 20) << "a seek shows its picture while paused";
    EXPECT_NEAR(player_->time(), 20.0 / 30, 1e-9);
    player_->Play();
    world_.RunFrames(6);
    EXPECT_EQ(player_->frame(), 23);
    EXPECT_EQ(video_test::FrameShown(*player_->texture()), 23);
    player_->SetFrame(4);
    world_.RunFrames(2);
    EXPECT_EQ(video_test::FrameShown(*player_->texture()), 5) << "back again and on";
    // A frame number past the end is held to the last picture, 29 of 0 to 29.
    player_->SetFrame(500);
    EXPECT_EQ(player_->frame(), 29);
}

TEST_F(VideoPlayerTest, LoopsAndPlaysAgainAfterItsEnd) {
    EndsCounted();
    player_->isLooping = true;
    player_->Play();
    world_.RunFrames(61);
    EXPECT_EQ(ends_, 1);
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_LE(player_->frame(), 1);
    world_.RunFrames(60);
    EXPECT_EQ(ends_, 2);

    // Looping can be switched off in mid-play: the next end, at about 180 frames, then stops the
    // player.
    player_->isLooping = false;
    world_.RunFrames(60);
    EXPECT_EQ(ends_, 3);
    EXPECT_FALSE(player_->isPlaying());
    player_->Play();
    world_.RunFrames(2);
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_EQ(player_->frame(), 1) << "play after the end starts over";
}


TEST_F(VideoPlayerTest, AClipClearedOrReplacedAfterPrepareStopsThePlayer) {
    player_->Play();
    world_.RunFrames(10);
    player_->clip = nullptr;
    world_.RunFrames(2);
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_FALSE(player_->isPrepared());
    player_->SetFrame(3);
    player_->Play();
    world_.RunFrames(2);
    EXPECT_EQ(player_->frame(), -1) << "nothing to show without a clip";

    player_->clip = clip_;
    player_->Play();
    world_.RunFrames(10);
    // A second clip opened from the same file is a different object, so the player has to prepare
    // again. The seek comes before that and must still hold afterwards, hence picture 20 after one
    // frame.
    player_->clip = VideoClip::Open(file_).value();
    player_->SetFrame(20);
    world_.RunFrames(1);
    EXPECT_EQ(video_test::FrameShown(*player_->texture()), 20) << "the new clip, prepared afresh";
    player_->Play();
    world_.RunFrames(2);
    EXPECT_TRUE(player_->isPlaying());
}
TEST_F(VideoPlayerTest, RoutesAudioTrackZeroIntoASource) {
    auto* channel = world_.world().CreateObject("narration").AddComponent<AudioSource>();
    player_->SetTargetAudioSource(0, channel);
    player_->Play();
    world_.RunFrames(30);
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_NE(channel->stream(), nullptr);
    EXPECT_NEAR(channel->time(), 0.5, 0.05);
    EXPECT_GT(MixedLoudness(), 10.0f) << "the tone plays";

    channel->SetClip(nullptr);  // what stopping all sounds does to the channel
    world_.RunFrames(5);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(MixedLoudness(), 0.0f);
    EXPECT_TRUE(player_->isPlaying()) << "the picture goes on, silent";

    // The player is still playing, so it is paused first to make Play a real resume, which has to
    // bring the emptied source back to life.
    player_->Pause();
    player_->Play();
    world_.RunFrames(3);
    EXPECT_TRUE(channel->isPlaying()) << "playing the video again brings its sound back";
    EXPECT_GT(MixedLoudness(), 10.0f);
}

TEST_F(VideoPlayerTest, WithoutASourceOrWithAnUnreadableClipNothingBreaks) {
    player_->SetTargetAudioSource(0, nullptr);
    player_->Play();
    world_.RunFrames(10);
    EXPECT_EQ(player_->frame(), 5) << "plays silent without a source";
    player_->SetTargetAudioSource(1, nullptr);
    EXPECT_TRUE(world_.log().Contains(LogLevel::Warning, "only audio track 0"));

    // The clip's file goes away, or becomes a sound, after the clip was probed.
    std::string makeSound = "ffmpeg -nostdin -loglevel error -y -f lavfi -i sine=duration=0.2 -f ogg '";
    // Both passes open the clip while its file is still good, so the failure comes in playback:
    // first with no file at all, then with an Ogg sound under the .mp4 name, which holds no
    // picture.
    for (bool replaced : {false, true}) {
        std::filesystem::path doomed = folder_->path() / (replaced ? "replaced.mp4" : "removed.mp4");
        std::filesystem::copy_file(file_, doomed, std::filesystem::copy_options::overwrite_existing);
        auto clip = VideoClip::Open(doomed);
        ASSERT_TRUE(clip);
        std::filesystem::remove(doomed);
        if (replaced) {
            ASSERT_EQ(std::system((makeSound + doomed.string() + "'").c_str()), 0);
        }
        auto* broken = world_.world().CreateObject("broken").AddComponent<VideoPlayer>();
        broken->clip = clip.value();
        broken->Play();
        world_.RunFrames(3);
        EXPECT_FALSE(broken->isPrepared());
        EXPECT_FALSE(broken->isPlaying());
        // Exactly one error over three frames: the failure is not logged again each frame. The
        // file name differs between the passes, so the first pass's error does not count in the
        // second.
        EXPECT_EQ(world_.log().Count(LogLevel::Error, doomed.filename().string()), 1);
    }

    auto* empty = world_.world().CreateObject("empty").AddComponent<VideoPlayer>();
    empty->Play();
    EXPECT_TRUE(world_.log().Contains(LogLevel::Warning, "no clip"));
}

TEST_F(VideoPlayerTest, PlaysOnCreationAndStopsWhenDisabled) {
    VideoPlayer* eager = nullptr;
    {
        // The clip is set while the batch is open, so that it is there when the player starts by
        // itself. Without a call to Play, four frames, 4/60 s, bring it to picture 2.
        World::LoadBatch batch(world_.world());
        eager = world_.world().CreateObject("eager").AddComponent<VideoPlayer>();
        eager->clip = clip_;
    }
    world_.RunFrames(4);
    EXPECT_TRUE(eager->isPlaying());
    EXPECT_EQ(eager->frame(), 2);
    eager->sceneObject().SetActive(false);
    EXPECT_FALSE(eager->isPlaying());
    EXPECT_FALSE(eager->isPrepared());
}

// A 160 by 120 picture is centered in a 200 by 200 area. Fitting the height scales by 200 / 120,
// so the width is 266.667 and x is (200 - 266.667) / 2 = -33.333. Fitting the width scales by
// 1.25, so the height is 150 and y is 25. FitInside takes the smaller scale, FitOutside the
// larger.
TEST(FitVideo, PlacesThePictureInTheArea) {
    struct Case {
        VideoAspectRatio mode;
        VideoRect expected;
    } cases[] = {
        {VideoAspectRatio::NoScaling, {20, 40, 160, 120}},
        {VideoAspectRatio::FitVertically, {-33.333f, 0, 266.667f, 200}},
        {VideoAspectRatio::FitHorizontally, {0, 25, 200, 150}},
        {VideoAspectRatio::FitInside, {0, 25, 200, 150}},
        {VideoAspectRatio::FitOutside, {-33.333f, 0, 266.667f, 200}},
        {VideoAspectRatio::Stretch, {0, 0, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        VideoRect r = FitVideo(c.mode, 160, 120, 200, 200);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    }
    // A picture without a size has no ratio to scale by; its width has to come out as 0.
    EXPECT_EQ(FitVideo(VideoAspectRatio::FitInside, 0, 0, 200, 100).width, 0.0f);
}

}  // namespace
