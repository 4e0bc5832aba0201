/*
 * Runs audio sources inside a test world, where the silent device moves the mixer along with the
 * virtual clock. One world frame is 1/60 s, or 800 mixer frames, so the tests turn RunFrames
 * counts into exact playback times. Fields such as volume or loop are set on the source directly
 * and take effect as frames run; the resulting gains are then read from a single mixed frame.
 */
#include "platform/engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/engine/SceneDocument.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioStreamBuffer.h"
#include "platform/engine/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// A one-channel clip of `seconds` at 48 kHz holding `value` throughout.
std::shared_ptr<AudioClip> Constant(float seconds, float value = 0.5f) {
    return AudioClip::Create("constant", std::vector<float>(static_cast<std::size_t>(seconds * 48000), value), 1,
                             48000);
}

class AudioSourceTest : public testing::Test {
protected:
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, const char* name = "speaker") {
        // The source joins the world before it has a clip, so it has nothing to start with and
        // stays silent until the test calls Play(). The world owns it; the reference is valid as
        // long as the component is.
        AudioSource* source = world.world().CreateObject(name).AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return *source;
    }

    // The next stereo frame the mixer makes (the sources' gains for this frame).
    std::pair<float, float> NextFrameOut() {
        // Mixing here bypasses the device and moves the playing sources one extra frame, 1/48000
        // s, so exact time checks belong before this call.
        float out[2];
        world.world().System<AudioSystem>().mixer().Mix(out, 1);
        return {out[0], out[1]};
    }

    TestWorld world;
};

TEST_F(AudioSourceTest, PlaysOnTheVirtualClockToItsEndAndStops) {
    AudioSource& source = MakeSource(Constant(1.0f));
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "silent audio device"));
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    world.RunFrames(30);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    source.Play();
    EXPECT_EQ(source.time(), 0.0f) << "play restarts";
    // 59 frames of 1/60 s leave the restarted one-second clip a single frame short of its end. Had
    // Play() gone on from 0.5 s, it would have stopped halfway through this run.
    world.RunFrames(59);
    EXPECT_TRUE(source.isPlaying());
    world.RunFrames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseResumeStopSetTimeAndLoop) {
    AudioSource& source = MakeSource(Constant(1.0f));
    source.Play();
    world.RunFrames(12);
    source.Pause();
    world.RunFrames(30);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.2f);
    source.UnPause();
    world.RunFrames(6);
    EXPECT_FLOAT_EQ(source.time(), 0.3f);
    source.SetTime(0.9f);
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(source.time(), 0.95f);
    // Looping is switched on in mid-play. Six frames add 0.1 s to 0.95 s, and the position wraps
    // at 1 s to 0.05 s.
    source.loop = true;
    world.RunFrames(6);
    EXPECT_TRUE(source.isPlaying()) << "a looping source goes on past the end";
    EXPECT_NEAR(source.time(), 0.05f, 1e-5f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    source.Play();
    source.SetClip(nullptr);
    EXPECT_FALSE(source.isPlaying()) << "clearing the clip silences it";
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "nothing to play";
}

TEST_F(AudioSourceTest, PlaysOnCreationOnlyWhenAsked) {
    auto clip = Constant(1.0f);
    AudioSource* eager = nullptr;
    AudioSource* quiet = nullptr;
    {
        // While the batch is open, fields set after AddComponent still count for the start of the
        // source. The inner scope closes it before the checks, which is when the eager source
        // begins to play; it leaves playOnAwake at its default.
        World::LoadBatch batch(world.world());
        eager = world.world().CreateObject("eager").AddComponent<AudioSource>();
        eager->clip = clip;
        quiet = world.world().CreateObject("quiet").AddComponent<AudioSource>();
        quiet->clip = clip;
        quiet->playOnAwake = false;
    }
    EXPECT_TRUE(eager->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    eager->sceneObject().SetActive(false);
    EXPECT_FALSE(eager->isPlaying()) << "disabling stops it";
    eager->sceneObject().SetActive(true);
    EXPECT_TRUE(eager->isPlaying()) << "enabling plays it again";
}

TEST_F(AudioSourceTest, VolumeMuteDistanceAndSide) {
    SceneObject& ear = world.world().CreateObject("ear");
    ear.AddComponent<AudioListener>();
    AudioSource& source = MakeSource(Constant(2.0f, 0.5f));
    source.loop = true;
    source.Play();
    // Expected sides are the clip's 0.5 times the gain. Logarithmic at distance 10 gives 1/10, so
    // 0.05. Half spatial averages that with the 2D gain: (1 + 0.1) / 2 = 0.55, so 0.275. Linear at
    // 6 is halfway between 1 and the maximum of 11, so 0.25. The custom curve stays at 1, even far
    // past the maximum distance. A source straight ahead is equal on both sides, one fully to the
    // right leaves the left silent.
    struct Case {
        const char* what;
        Vector3 position;
        float spatialBlend;
        AudioRolloffMode mode;
        float volume;
        bool mute;
        float left, right;
    } cases[] = {
        {"2D ignores the place", {0, 0, 10}, 0.0f, AudioRolloffMode::Logarithmic, 1.0f, false, 0.5f, 0.5f},
        {"volume", {0, 0, 0}, 0.0f, AudioRolloffMode::Logarithmic, 0.5f, false, 0.25f, 0.25f},
        {"mute", {0, 0, 0}, 0.0f, AudioRolloffMode::Logarithmic, 1.0f, true, 0.0f, 0.0f},
        {"logarithmic at 10", {0, 0, 10}, 1.0f, AudioRolloffMode::Logarithmic, 1.0f, false, 0.05f, 0.05f},
        {"half spatial", {0, 0, 10}, 0.5f, AudioRolloffMode::Logarithmic, 1.0f, false, 0.275f, 0.275f},
        {"linear halfway", {0, 0, 6}, 1.0f, AudioRolloffMode::Linear, 1.0f, false, 0.25f, 0.25f},
        {"flat custom curve far away", {0, 0, 400}, 1.0f, AudioRolloffMode::Custom, 1.0f, false, 0.5f, 0.5f},
        {"on the right", {1, 0, 0}, 1.0f, AudioRolloffMode::Logarithmic, 1.0f, false, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source.transform().SetLocalPosition(c.position);
        source.spatialBlend = c.spatialBlend;
        source.rolloffMode = c.mode;
        source.volume = c.volume;
        source.mute = c.mute;
        source.maxDistance = 11.0f;
        source.customRolloffCurve = AnimationCurve::Linear(0, 1, 1, 1);
        // The frame has to run between setting the fields and mixing, or the sample would still
        // carry the gains of the previous case.
        world.RunFrames(1);
        auto [left, right] = NextFrameOut();
        EXPECT_NEAR(left, c.left, 1e-5f);
        EXPECT_NEAR(right, c.right, 1e-5f);
    }
}

TEST_F(AudioSourceTest, PlaysAStreamFedByAnotherProducer) {
    AudioSource& source = MakeSource(Constant(1.0f));
    auto stream = std::make_shared<AudioStreamBuffer>(48000);
    // Two floats per frame: 4800 frames are 0.1 s, enough for the three world frames (2400 mixer
    // frames) and the single frame mixed after them.
    std::vector<float> speech(2 * 4800, 0.3f);
    stream->Push(speech.data(), 4800);
    source.SetStream(stream);
    EXPECT_EQ(source.clip, nullptr);
    source.Play();
    world.RunFrames(3);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.05f);
    EXPECT_EQ(NextFrameOut().first, 0.3f);
    // The clip is already null here because SetStream() cleared it, so setting null again must not
    // be skipped as no change: it also has to drop the stream.
    source.SetClip(nullptr);
    EXPECT_FALSE(source.isPlaying()) << "clearing the clip silences the producer too";
    EXPECT_EQ(source.stream(), nullptr);
}

TEST_F(AudioSourceTest, ReadFromADocumentAndForgottenWhenDestroyed) {
    auto clip = Constant(0.5f);
    clip->name = "chime";
    // Hands out one clip by name and null for other names; the type argument is ignored. The
    // options keep just a pointer to this object, so it must outlive the load.
    struct Clips : AssetSource {
        std::shared_ptr<Asset> clip;
        std::shared_ptr<Asset> FindAsset(std::string_view name, std::string_view) override {
            return name == clip->name ? clip : nullptr;
        }
    } assets;
    assets.clip = clip;
    DocumentLoadOptions options;
    options.documentName = "bell.json";
    options.assets = &assets;
    DocumentLoadResult loaded = LoadDocumentText(R"({"objects": [{"name": "bell", "components": [
        {"type": "AudioSource", "fields": {"clip": "chime", "loop": true, "volume": 0.5, "playOnAwake": true,
         "rolloffMode": 2}}]}]})",
                                                 options);
    // The streamed text is evaluated on failure alone, so front() is not called on an empty error
    // list.
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
    AudioSource* source = FindObject("bell")->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Custom);
    // 45 frames are 0.75 s, longer than the 0.5 s clip, so the source can still be playing only
    // because the document's loop field was read.
    world.RunFrames(45);
    EXPECT_TRUE(source->isPlaying()) << "looping";
    std::size_t voices = world.world().System<AudioSystem>().mixer().voiceCount();
    // Destroying takes effect once a frame has run. The voice count is taken beforehand, so the
    // test does not depend on how many voices exist.
    Destroy(source);
    world.RunFrames(1);
    EXPECT_EQ(world.world().System<AudioSystem>().mixer().voiceCount(), voices - 1);
}

}  // namespace
