/*
 * Builds a sound, pictures, a material and render target descriptions in memory, packs them into
 * one bundle and asks for them back by name and type. Every load returns a general asset pointer,
 * which the test casts to the expected class, so a wrong type shows up as null just like a failed
 * load. Damaged entries travel in the same bundle as good ones, to show that they fail one by one
 * when asked for and do not stop the bundle from opening.
 */
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "BundleFixture.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"

namespace {

// A mono 16-bit PCM WAV file of the given samples.
std::string Wav(const std::vector<std::int16_t>& samples, int rate) {
    // Appends the low bytes of v, least significant first, as WAV wants them: 8000 in 2 bytes
    // becomes 40 1f.
    auto le = [](std::string& s, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
    std::string w = "RIFF";
    // The RIFF size leaves out the 8 bytes written up to and including itself, so it is the
    // 44-byte header less 8, plus the samples.
    le(w, 36 + data, 4);
    w += "WAVEfmt ";
    // In order: chunk size, PCM, one channel, rate, bytes per second, bytes per sample frame, bits
    // per sample. Two bytes per sample at rate 8000 give 16000 bytes per second.
    le(w, 16, 4), le(w, 1, 2), le(w, 1, 2), le(w, rate, 4), le(w, rate * 2, 4), le(w, 2, 2), le(w, 16, 2);
    w += "data";
    le(w, data, 4);
    // A negative sample keeps its two's complement bits, so -2 is written as fe ff.
    for (std::int16_t s : samples) le(w, static_cast<std::uint16_t>(s), 2);
    return w;
}

class MediaAssetLoadersTest : public BundleFixture {};

TEST_F(MediaAssetLoadersTest, BundlesHandOutTypedSoundsPicturesMaterialsAndRenderTextures) {
    engine::Texture2D picture(4, 2, engine::Color::Red());
    const auto png = picture.EncodeToPNG();
    engine::AssetBundleWriter writer("media");
    // 8000 samples at 8000 per second last one second, the length checked below.
    writer.AddAsset({"chime", "AudioClip", "sounds/chime.wav"}, Wav(std::vector<std::int16_t>(8000, 1000), 8000));
    writer.AddAsset({"cover", "Texture", "pictures/cover.png"}, std::string(png.begin(), png.end()));
    // The same PNG bytes are packed as a Texture and as a Sprite; the declared type decides which
    // object comes out.
    writer.AddAsset({"star", "Sprite", "pictures/star.png"}, std::string(png.begin(), png.end()));
    writer.AddAsset({"paint", "Material", "materials/paint.json"}, R"({"shader": "Standard"})");
    writer.AddAsset({"broken", "Texture", "pictures/broken.png"}, "not a picture");
    writer.AddAsset({"target", "RenderTexture", "targets/target.json"},
                    R"({"width": 320, "height": 200, "depth": 24, "antiAliasing": 4})");
    // Each entry breaks one thing: a missing height, a width far too large, an unsupported sample
    // count, text in place of a number, and text that does not parse. The name doubles as the
    // asset name and as the message when a check fails.
    const std::pair<const char*, const char*> badTargets[] = {
        {"noHeight", R"({"width": 320})"},
        {"huge", R"({"width": 100000, "height": 2})"},
        {"threeSamples", R"({"width": 2, "height": 2, "antiAliasing": 3})"},
        {"textWidth", R"({"width": "wide", "height": 2})"},
        {"notJson", "{"},
    };
    for (const auto& [name, text] : badTargets)
        writer.AddAsset({name, "RenderTexture", std::string("targets/") + name + ".json"}, text);
    auto bundle = Open(Write(writer, "media"));
    ASSERT_TRUE(bundle);

    auto clip = std::dynamic_pointer_cast<engine::AudioClip>(bundle->LoadAsset("chime", "AudioClip"));
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 1.0, 1e-6);
    auto cover = std::dynamic_pointer_cast<engine::Texture2D>(bundle->LoadAsset("cover", "Texture"));
    ASSERT_TRUE(cover);
    // (3, 1) is the last pixel of the 4 by 2 picture, so both dimensions have to survive the round
    // trip.
    EXPECT_EQ(cover->GetPixel(3, 1), engine::Color::Red());
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Sprite>(bundle->LoadAsset("star", "Sprite")));
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Material>(bundle->LoadAsset("paint", "Material")));
    EXPECT_FALSE(bundle->LoadAsset("broken", "Texture"));
    auto target = std::dynamic_pointer_cast<engine::RenderTexture>(bundle->LoadAsset("target", "RenderTexture"));
    ASSERT_TRUE(target);
    EXPECT_EQ(std::tuple(target->width(), target->height(), target->depth(), target->antiAliasing()),
              std::tuple(320, 200, 24, 4));
    for (const auto& [name, text] : badTargets) EXPECT_FALSE(bundle->LoadAsset(name, "RenderTexture")) << name;
    // The message is what matters here; either log level is accepted.
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "not a PNG or JPEG picture") ||
                test.log().Contains(engine::LogLevel::Warning, "not a PNG or JPEG picture"));
}

}  // namespace
