/*
 * Checks lip-sync data on its way from JSON text to the mouth shape at a given moment.
 * LipSyncDocument parses, sorts and writes the text; LipSyncClip::Load adds the sound the document
 * names, looked up from the document's folder; ShapeAt then blends between the timed keys. Bad
 * files come back as results with a message, of which the tests look for the telling part, whereas
 * creating a clip without a sound throws.
 */
#include "platform/lipsync/LipSyncClip.h"

#include <gtest/gtest.h>

#include "LipSyncTestFiles.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/lipsync/LipSyncDocument.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using namespace lipsync;

// The keys are out of time order and two leave out the intensity, to show that reading sorts them
// and fills in 1.
const char* kDocument = R"({
    "audio": "voice/hello.wav",
    "shapes": [
        {"time": 0.5, "shape": "E", "intensity": 0.5},
        {"time": 0.1, "shape": "AI"},
        {"time": 0.9, "shape": "Rest"}
    ]
})";

TEST(LipSyncDocumentTest, ReadsSortsAndWritesBack) {
    auto document = LipSyncDocument::Parse(kDocument);
    ASSERT_TRUE(document) << document.error();
    EXPECT_EQ(document.value().audio, "voice/hello.wav");
    const std::vector<MouthShapeKey> sorted = {{0.1f, Viseme::AI, 1}, {0.5f, Viseme::E, 0.5f}, {0.9f, Viseme::Rest, 1}};
    EXPECT_EQ(document.value().shapes, sorted);
    auto again = LipSyncDocument::Parse(document.value().Write());
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(again.value().shapes, sorted);
    EXPECT_EQ(document.value().Write().find("intensity\": 1"), std::string::npos) << "full intensity is left out";
}

TEST(LipSyncDocumentTest, RefusesBadDocumentsSayingWhy) {
    // Each error is a part of the message, not all of it. An entry is named by its index from 0,
    // so the bad second key is shapes[1]. Shape names are case-sensitive, and a sound path may not
    // start at the root or contain steps up, even when written with backslashes.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[]", "JSON object"},
        {R"({"shapes": []})", "\"audio\""},
        {R"({"audio": "../secret.wav", "shapes": []})", "document's folder"},
        {R"({"audio": "/etc/hello.wav", "shapes": []})", "document's folder"},
        {R"({"audio": "a\\..\\b.wav", "shapes": []})", "document's folder"},
        {R"({"audio": "a.wav"})", "\"shapes\""},
        {R"({"audio": "a.wav", "shapes": [{"time": 0, "shape": "AI"}, {"time": -1, "shape": "AI"}]})",
         "shapes[1] needs \"time\""},
        {R"({"audio": "a.wav", "shapes": [{"time": 0, "shape": "ai"}]})", "shapes[0] needs \"shape\""},
        {R"({"audio": "a.wav", "shapes": [{"time": 0, "shape": "O", "intensity": 2}]})", "outside 0 to 1"},
        {R"({"audio": "a.wav", "shapes": [3]})", "shapes[0] is not an object"},
    };
    for (const auto& c : cases) {
        auto document = LipSyncDocument::Parse(c.text);
        ASSERT_FALSE(document) << c.text;
        EXPECT_NE(document.error().find(c.error), std::string::npos) << c.text << " -> " << document.error();
    }
}

TEST(LipSyncClipTest, LoadsTheDocumentAndTheSoundBesideIt) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "voice");
    // 22050 samples at 22050 Hz make the one second checked below.
    lipsync_test::WriteWav(folder.path() / "voice" / "hello.wav", std::vector<float>(22050, 0.25f), 22050);
    WriteFile(folder.path() / "hello.lipsync.json", kDocument);
    auto clip = LipSyncClip::Load(folder.path() / "hello.lipsync.json");
    ASSERT_TRUE(clip) << clip.error();
    // Both extensions of hello.lipsync.json are dropped.
    EXPECT_EQ(clip.value()->name, "hello");
    EXPECT_EQ(clip.value()->AssetType(), "LipSyncClip");
    EXPECT_FLOAT_EQ(clip.value()->length(), 1.0f);
    EXPECT_EQ(clip.value()->shapes().front().shape, Viseme::AI);
}

TEST(LipSyncClipTest, LoadFailuresNameTheFile) {
    TempFolder folder;
    WriteFile(folder.path() / "hello.json", kDocument);
    WriteFile(folder.path() / "bad.json", "{");
    std::filesystem::create_directories(folder.path() / "voice");
    WriteFile(folder.path() / "voice" / "hello.wav", "not a sound");
    WriteFile(folder.path() / "noise.json", R"({"audio": "voice/hello.wav", "shapes": []})");
    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        {"missing.json", "missing.json: cannot be read"},
        {"bad.json", "bad.json: not valid JSON"},
        {"noise.json", "noise.json: its sound voice/hello.wav"},
    };
    for (const auto& c : cases) {
        auto clip = LipSyncClip::Load(folder.path() / c.file);
        ASSERT_FALSE(clip) << c.file;
        EXPECT_NE(clip.error().find(c.error), std::string::npos) << clip.error();
    }
    // The document itself is good here; only its sound is gone, and the message has to say so.
    std::filesystem::remove(folder.path() / "voice" / "hello.wav");
    auto clip = LipSyncClip::Load(folder.path() / "hello.json");
    ASSERT_FALSE(clip);
    EXPECT_NE(clip.error().find("its sound voice/hello.wav cannot be read"), std::string::npos) << clip.error();
}

TEST(LipSyncClipTest, ShapeAtBlendsFromTheKeyBefore) {
    auto audio = engine::AudioClip::Create("a", std::vector<float>(1000, 0), 1, 1000);
    // With a blend time of 0.1, a key takes over from the one before it during the 0.1 s after its
    // own time. At 0.65 the change from AI to E is (0.65 - 0.6) / 0.1 = half done: AI has fallen
    // from 1 to 0.5 and E has risen to half of its 0.5, which is 0.25.
    auto clip =
        LipSyncClip::Create("c", audio, {{0.2f, Viseme::AI, 1}, {0.6f, Viseme::E, 0.5f}, {0.9f, Viseme::Rest, 1}});
    EXPECT_TRUE(clip->ShapeAt(0.1f, 0.1f).IsRest()) << "rest before the first key";
    EXPECT_FLOAT_EQ(clip->ShapeAt(0.25f, 0.1f)[Viseme::AI], 0.5f) << "half way into the first shape";
    EXPECT_FLOAT_EQ(clip->ShapeAt(0.4f, 0.1f)[Viseme::AI], 1.0f);
    const MouthShape crossing = clip->ShapeAt(0.65f, 0.1f);
    EXPECT_NEAR(crossing[Viseme::AI], 0.5f, 1e-5);
    EXPECT_NEAR(crossing[Viseme::E], 0.25f, 1e-5) << "half of an intensity of 0.5";
    EXPECT_FLOAT_EQ(clip->ShapeAt(0.95f, 0.1f)[Viseme::E], 0.25f) << "fading to rest";
    EXPECT_TRUE(clip->ShapeAt(1.0f, 0.1f).IsRest());
    // Asked at the very time of the key, where a zero blend time would make the ratio 0 / 0.
    EXPECT_FLOAT_EQ(clip->ShapeAt(0.2f, 0)[Viseme::AI], 1.0f) << "no blend time: at once";
    EXPECT_THROW(LipSyncClip::Create("c", nullptr, {}), std::invalid_argument);
}

}  // namespace
