/*
 * Drives a sound manager through a stepped world and checks what its audio sources play, frame by
 * frame. The main channel holds one sound at a time, the background channel loops music, and
 * additive channels are made for single sounds and removed when those end. Clips handed over
 * directly start at once, whereas names are first looked up in the loaded bundles and start a
 * frame later. Additive channels are served by tasks, so their clean-up is seen only after the
 * world has run on.
 */
#include "core/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreComponents.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleWriter.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "support/TestWorld.h"
#include "support/WavFile.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::LogLevel;

namespace {

using Clips = std::vector<std::shared_ptr<AudioClip>>;
using Names = std::vector<std::string>;

/// A one-channel clip of `seconds` at 48 kHz.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    // The sample count is seconds times rate, so 0.5 seconds gives 24000 samples. The cast drops a
    // fraction of a sample.
    return AudioClip::Create(name, std::vector<float>(static_cast<std::size_t>(seconds * 48000), 0.1f), 1, 48000);
}

// The members are declared below the constructor but are initialised before its body runs, so the
// world and the music clip already exist when the document is loaded.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        RegisterCoreComponents(engine::TypeRegistry::Global());
        struct Music : engine::AssetSource {
            std::shared_ptr<engine::Asset> clip;
            // Matches by name alone and ignores the second argument. The document's bgAudioClip
            // entry finds the music clip this way.
            std::shared_ptr<engine::Asset> FindAsset(std::string_view name, std::string_view) override {
                return name == clip->name ? clip : nullptr;
            }
        } assets;
        assets.clip = music;
        engine::DocumentLoadOptions options;
        options.documentName = "sound manager";
        options.assets = &assets;
        // The source and the manager sit on the same object, and mainAudSrc refers back to that
        // object by its id. With playOnAwake off the main channel is silent until a test plays
        // something.
        const auto loaded = engine::LoadDocumentText(R"({"objects": [{"id": "sound", "name": "SoundManager",
            "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}},
                           {"type": "SoundManager", "fields": {"mainAudSrc": {"ref": "sound"}, "bgAudioClip": "music"}}]}]})",
                                                     options);
        EXPECT_TRUE(loaded.ok()) << loaded.errors.front();
        // Plain pointers into the world: they are good only as long as the SoundManager object has
        // not been destroyed.
        manager = engine::FindObject("SoundManager")->GetComponent<SoundManager>();
        main = manager->mainAudSrc.get();
    }
    /// The audio sources on the sound manager's object: main, background, additive ones.
    std::size_t SourceCount() const { return manager->sceneObject().GetComponents<AudioSource>().size(); }

    TestWorld test;
    std::shared_ptr<AudioClip> music = Clip("music", 2.0f);
    SoundManager* manager = nullptr;
    AudioSource* main = nullptr;
};

TEST_F(SoundManagerTest, CreationMakesTheSilentLoopingBackgroundChannel) {
    ASSERT_EQ(SoundManager::Instance(), manager);
    AudioSource* background = SoundManager::BgAudSrc();
    ASSERT_NE(background, nullptr);
    EXPECT_NE(background, main);
    EXPECT_EQ(&background->sceneObject(), &manager->sceneObject());
    EXPECT_EQ(background->clip, music);
    EXPECT_FALSE(background->isPlaying()) << "not started when created";
    EXPECT_TRUE(background->loop);
    EXPECT_FLOAT_EQ(background->volume, 0.25f);
    // A factor of 1 from 0 to 5000 means that the music does not fade with distance from the
    // listener.
    for (float distance : {0.0f, 1.0f, 250.0f, 500.0f, 5000.0f}) EXPECT_FLOAT_EQ(background->DistanceFactor(distance), 1.0f);
    EXPECT_TRUE(manager->additiveAudSrcs.empty());

    manager->MainAudSrcLoopState(true);
    manager->IdentifySound(true, Clips{Clip("short", 0.5f)});
    // Runs twice the length of the 0.5 second clip, so without looping the channel would have
    // stopped by now.
    test.RunFor(1.0);
    EXPECT_TRUE(main->loop);
    EXPECT_TRUE(main->isPlaying()) << "the looping main channel goes on past its clip";
    EXPECT_FALSE(test.log().Contains(LogLevel::Warning, ""));
}

TEST_F(SoundManagerTest, AMainSoundByClipReplacesTheOneBeforeAtOnce) {
    auto first = Clip("first", 1.0f);
    auto second = Clip("second", 1.0f);
    manager->IdentifySound(true, Clips{first, second});
    EXPECT_EQ(main->clip, first) << "only the first element plays";
    EXPECT_TRUE(main->isPlaying());
    // Half a second at 60 frames a second, so the first clip is halfway through when it is
    // replaced. The time of 0 checked below then shows a fresh start, not a position carried over.
    test.RunFrames(30);
    manager->IdentifySound(true, Clips{second});
    EXPECT_EQ(main->clip, second);
    EXPECT_TRUE(main->isPlaying());
    EXPECT_EQ(main->time(), 0.0f);
    test.RunFrames(30);
    manager->IdentifySound(true, Clips{second});
    EXPECT_EQ(main->time(), 0.0f) << "the same clip again restarts";
    // A little longer than the one-second clip, counted from the restart, so the main channel must
    // have come to its end.
    test.RunFor(1.1);
    EXPECT_FALSE(main->isPlaying());
    EXPECT_TRUE(manager->additiveAudSrcs.empty()) << "the main channel makes no channel";
    EXPECT_EQ(SourceCount(), 2u);
}

TEST_F(SoundManagerTest, StopAllSoundsSilencesEveryChannelAtOnce) {
    manager->IdentifySound(true, Clips{Clip("narration", 3.0f)});
    manager->IdentifySound(false, Clips{Clip("a", 3.0f), Clip("b", 3.0f)});
    SoundManager::BgAudSrc()->Play();
    test.RunFrames(10);
    // Copied beforehand because stopping empties the manager's own list. The copies are read
    // before another frame runs, to show that the sources fall silent at once and not only when
    // they are removed.
    const std::vector<engine::Ref<AudioSource>> additive = manager->additiveAudSrcs;

    SoundManager::StopAllSounds();
    EXPECT_TRUE(manager->additiveAudSrcs.empty());
    for (const auto& source : additive) EXPECT_FALSE(source.get()->isPlaying());
    EXPECT_FALSE(main->isPlaying());
    // The main channel lets go of its clip, in contrast to the background channel below.
    EXPECT_EQ(main->clip, nullptr);
    EXPECT_FALSE(SoundManager::BgAudSrc()->isPlaying());
    EXPECT_EQ(SoundManager::BgAudSrc()->clip, music) << "the music stays ready for the next experience";

    // The removed sources and their tasks are counted only after the world has had frames to clean
    // up. The two sources left are main and background.
    test.RunFrames(2);
    EXPECT_EQ(SourceCount(), 2u);
    EXPECT_EQ(test.world().tasks().LiveCount(), 0u) << "the channels' tasks have ended";
    EXPECT_FALSE(test.log().Contains(LogLevel::Warning, ""));
}

TEST_F(SoundManagerTest, NamesAreFoundInTheLoadedBundlesTheFirstOpenedFirst) {
    struct Sound {
        std::string name;
        float seconds;
    };
    // Writes a bundle file into the data folder and loads it through the engine, stepping the
    // world until the request is done or the limit of 5 is reached. The bundle stays loaded
    // afterwards, so the order of the calls is the order of the lookup.
    auto openBundle = [&](const std::string& bundleName, const std::vector<Sound>& sounds) {
        engine::AssetBundleWriter writer(bundleName);
        for (const Sound& sound : sounds)
            writer.AddAsset({sound.name, "AudioClip", "sounds/" + sound.name + ".wav"}, Wav(sound.seconds));
        const auto file = test.dataPath() / (bundleName + ".bundle");
        EXPECT_EQ(writer.Write(file), "");
        auto request = engine::AssetBundle::LoadFromFileAsync(file.string());
        EXPECT_TRUE(test.RunUntil([&] { return request.IsDone(); }, 5));
        EXPECT_NE(request.assetBundle(), nullptr);
    };
    // Hello is in both bundles with different lengths, 0.5 and 2 seconds, so the length of the
    // clip that plays shows which bundle was searched first.
    openBundle("page", {{"Hello", 0.5f}, {"Ding", 0.25f}, {"Dong", 0.5f}});
    openBundle("shared", {{"Hello", 2.0f}, {"Whoosh", 1.0f}});

    manager->IdentifySound(true, Names{"Hello"});
    EXPECT_EQ(main->clip, nullptr) << "played after one frame";
    test.RunFrames(1);
    ASSERT_NE(main->clip, nullptr);
    EXPECT_TRUE(main->isPlaying());
    EXPECT_FLOAT_EQ(main->clip->length(), 0.5f) << "the clip of the bundle opened first";

    manager->IdentifySound(false, Names{"Ding", "Dong", "Whoosh"});
    // The three channels exist as soon as the call returns, but their clips are set only after the
    // next frame, so the loop below would find no sound before that.
    ASSERT_EQ(manager->additiveAudSrcs.size(), 3u);
    test.RunFrames(1);
    for (const auto& source : manager->additiveAudSrcs) EXPECT_TRUE(source->isPlaying()) << source->clip->name;
    // After 0.6 seconds Ding (0.25) and Dong (0.5) have ended and been removed, while Whoosh (1.0)
    // has about 0.4 left. The next 0.5 seconds take it past its end.
    test.RunFor(0.6);
    ASSERT_EQ(manager->additiveAudSrcs.size(), 1u);
    EXPECT_EQ(manager->additiveAudSrcs.front()->clip->name, "Whoosh");
    test.RunFor(0.5);
    EXPECT_TRUE(manager->additiveAudSrcs.empty());
    EXPECT_EQ(SourceCount(), 2u);
    // Loaded bundles are kept by the engine and not by this test, so they are unloaded here to
    // keep their names out of later lookups.
    engine::AssetBundle::UnloadAllAssetBundles(true);
}

TEST_F(SoundManagerTest, ANameFoundNowherePlaysNothing) {
    auto narration = Clip("narration", 2.0f);
    manager->IdentifySound(true, Clips{narration});
    test.RunFrames(6);
    manager->IdentifySound(true, Names{"Missing"});
    manager->IdentifySound(true, Names{""});
    test.RunFrames(6);
    EXPECT_EQ(main->clip, narration) << "the main channel is unchanged";
    EXPECT_TRUE(main->isPlaying());
    // Twelve frames at 60 a second make 0.2 seconds, counted from the first call. The failed
    // lookups therefore neither stopped nor restarted the narration.
    EXPECT_FLOAT_EQ(main->time(), 0.2f);

    manager->IdentifySound(false, Names{"Missing", "AlsoMissing"});
    // The channels are made before the names are looked up, so even a name without a clip has one
    // for a short while.
    EXPECT_EQ(manager->additiveAudSrcs.size(), 2u) << "a channel is made for each name";
    test.RunFrames(2);
    EXPECT_TRUE(manager->additiveAudSrcs.empty()) << "and removed again";
    EXPECT_EQ(SourceCount(), 2u);
}

TEST_F(SoundManagerTest, ChannelsDestroyedWhileTheirTasksWaitEndQuietly) {
    manager->IdentifySound(false, Clips{Clip("long", 5.0f)});     // waiting for its end
    manager->IdentifySound(false, Names{"LooksUpAClip"});         // waiting its one frame
    ASSERT_EQ(manager->additiveAudSrcs.size(), 2u);
    // Destroys both sources while one task waits for a clip to end and the other for its lookup
    // frame. A task that resumes after this must notice that its source is gone before it uses it
    // or removes it from the list again.
    manager->DestroyAdditiveSrcs();
    EXPECT_TRUE(manager->additiveAudSrcs.empty());
    test.RunFrames(3);
    EXPECT_TRUE(manager->additiveAudSrcs.empty());
    EXPECT_EQ(SourceCount(), 2u);
    EXPECT_EQ(test.world().tasks().LiveCount(), 0u);
    EXPECT_FALSE(test.log().Contains(LogLevel::Warning, ""));
    EXPECT_FALSE(test.log().Contains(LogLevel::Error, ""));
}

TEST_F(SoundManagerTest, WithoutAnInstanceOnlyTheWarningIsLogged) {
    // The frame that follows lets the removal take effect, and from then on manager and main must
    // not be used. The log is cleared afterwards so that the count below covers just the three
    // static calls.
    engine::Destroy(&manager->sceneObject());
    test.RunFrames(1);
    test.log().Clear();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_EQ(SoundManager::BgAudSrc(), nullptr);
    // Has to return without touching a channel, as there is no instance to get one from. The three
    // calls add up to the three warnings counted below.
    SoundManager::StopAllSounds();
    EXPECT_EQ(test.log().Count(LogLevel::Warning,
                               "Soundmanager instance is null. If testing, please add it as a component or as a prefab."),
              3);
}

}  // namespace
