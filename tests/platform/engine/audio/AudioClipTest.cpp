/*
 * Writes short tones with the audio test helpers, reads them back through AudioClip and compares
 * the samples, for three file formats. Load and Decode report trouble in their result, with a text
 * that names the source, whereas Create throws on arguments that make no sense. The first test
 * runs once per format, each time through the file and through the same bytes in memory, and both
 * ways must agree. The other tests cover unreadable input and clips made from plain numbers.
 */
#include "platform/engine/audio/AudioClip.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "support/TempFolder.h"
#include "platform/engine/audio/AudioTestFiles.h"

namespace {

using engine::AudioClip;

// One row per file format. A tolerance of 0 does not ask for exact equality; it selects the energy
// comparison.
struct FormatCase {
    const char* file;
    int format;
    float tolerance;  // per value; lossy Vorbis is checked by its energy instead
};

class AudioClipFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(AudioClipFormats, LoadsFromFileAndFromBytes) {
    TempFolder folder;
    const FormatCase& c = GetParam();
    // 22050 samples per channel at 44100 per second last half a second. The two channels are
    // interleaved, so the clip's data holds 44100 values while sampleCount stays 22050.
    std::vector<float> written = audio_test::Sine(440.0f, 0.4f, 22050, 44100, 2);
    std::filesystem::path file = folder.path() / c.file;
    audio_test::WriteSound(file, c.format, written, 2, 44100);

    auto loaded = AudioClip::Load(file);
    ASSERT_TRUE(loaded) << loaded.error();
    std::shared_ptr<AudioClip> clip = loaded.value();
    EXPECT_EQ(clip->name, file.stem().string());
    EXPECT_EQ(clip->AssetType(), "AudioClip");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->sampleCount(), 22050u);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // This has to be an ASSERT, since the loop below indexes both vectors with the same i.
    ASSERT_EQ(clip->data().size(), written.size());
    if (c.tolerance > 0.0f) {
        for (std::size_t i = 0; i < written.size(); ++i)
            ASSERT_NEAR(clip->data()[i], written[i], c.tolerance) << "value " << i;
    } else {
        // Vorbis does not preserve single values, so the loudness of the whole clip is compared
        // instead.
        EXPECT_NEAR(audio_test::Rms(clip->data()), audio_test::Rms(written), 0.02f);
    }

    std::ifstream in(file, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
    // Bytes carry no file name, so the clip takes the name passed in, where Load used the file's
    // stem.
    auto decoded = AudioClip::Decode("fromBytes", std::as_bytes(std::span(raw.data(), raw.size())));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded.value()->name, "fromBytes");
    // Exact equality holds even for the lossy format, because both ways decode the same bytes.
    EXPECT_EQ(decoded.value()->data(), clip->data());
}

// 1/16384 is two steps of a 16-bit sample, which leaves room for rounding when writing and
// reading. The last argument names each run after the extension without its dot, such as "wav",
// since test names may not contain one.
INSTANTIATE_TEST_SUITE_P(Formats, AudioClipFormats,
                         testing::Values(FormatCase{"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0f / 16384},
                                         FormatCase{"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1.0f / 16384},
                                         FormatCase{"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.0f}),
                         [](const auto& info) { return std::string(std::filesystem::path(info.param.file).extension()).substr(1); });

TEST(AudioClip, UnreadableFilesGiveAnErrorNamingThem) {
    TempFolder folder;
    std::vector<float> tone = audio_test::Sine(440.0f, 0.4f, 4410, 44100, 1);
    audio_test::WriteSound(folder.path() / "whole.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone, 1, 44100);
    std::ifstream in(folder.path() / "whole.wav", std::ios::binary);
    // A valid file is read back so that its start can serve as a truncated one below.
    std::string whole((std::istreambuf_iterator<char>(in)), {});

    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty.wav", ""}, {"noise.ogg", std::string(3000, '\x5a')}, {"header.wav", whole.substr(0, 20)}};
    // An empty file, 3000 equal bytes that match no format, and a WAV cut off after 20 bytes,
    // before its samples begin. Each goes through Load and Decode, and both errors must contain
    // the name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folder.path() / c.name, std::ios::binary) << c.bytes;
        auto loaded = AudioClip::Load(folder.path() / c.name);
        EXPECT_FALSE(loaded);
        EXPECT_NE(loaded.error().find(c.name), std::string::npos) << loaded.error();
        auto decoded = AudioClip::Decode(c.name, std::as_bytes(std::span(c.bytes.data(), c.bytes.size())));
        EXPECT_FALSE(decoded);
        EXPECT_NE(decoded.error().find(c.name), std::string::npos) << decoded.error();
    }
    auto missing = AudioClip::Load(folder.path() / "missing.wav");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("missing.wav"), std::string::npos) << missing.error();
}

TEST(AudioClip, MadeFromSampleValues) {
    // Six values in 2 channels make 3 samples per channel, and 3 samples at 4 per second last 0.75
    // seconds.
    auto clip = AudioClip::Create("random", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, 2, 4);
    EXPECT_EQ(clip->name, "random");
    EXPECT_EQ(clip->sampleCount(), 3u);
    EXPECT_FLOAT_EQ(clip->length(), 0.75f);
    EXPECT_EQ(clip->data()[5], 0.6f);
    // No samples at all is a valid clip of length 0, as long as channels and rate are positive.
    EXPECT_EQ(AudioClip::Create("empty", {}, 1, 48000)->length(), 0.0f);
    // Three values cannot be shared out evenly over 2 channels. The next two lines pass zero
    // channels and a zero rate, for which no length could be worked out.
    EXPECT_THROW(AudioClip::Create("odd", {0.1f, 0.2f, 0.3f}, 2, 48000), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("mute", {}, 0, 48000), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("still", {}, 1, 0), std::invalid_argument);
}

}  // namespace
