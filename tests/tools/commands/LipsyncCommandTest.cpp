// The lipsync command, run in-process on sound files written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "commands/Commands.h"
#include "platform/lipsync/LipSyncClip.h"

namespace tools::testing {
namespace {

namespace fs = std::filesystem;

// Owns a temporary folder for the length of a test. mkdtemp replaces the X characters inside the
// string it is given, so the path is taken from the pattern only afterwards.
struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "pagelume-lipsync-command-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~Folder() {
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Writes the lowest byte first, as WAV files need. For example, 16000 is 0x3E80 and goes out in 4
// bytes as 80 3E 00 00.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A 16-bit mono WAV of 0.3 s silence, 0.4 s of a voiced 150 Hz buzz, 0.3 s silence.
void WriteSpeechLikeWav(const fs::path& file) {
    constexpr int kRate = 16000;
    // One second of samples, all silent until the loop fills 4800 up to 11200, which is 0.3 s to
    // 0.7 s at 16000 per second.
    std::vector<std::int16_t> samples(kRate, 0);
    for (int i = kRate * 3 / 10; i < kRate * 7 / 10; ++i) {
        // Adds 20 harmonics of 150 Hz, each weaker in proportion to its number. The highest is
        // 3000 Hz, well below half the sample rate. The sum stays under about 1.86, so scaling by
        // 6000 gives at most about 11200 and fits in 16 bits.
        double v = 0;
        for (int harmonic = 1; harmonic <= 20; ++harmonic)
            v += std::sin(2 * std::numbers::pi * 150 * harmonic * i / kRate) / harmonic;
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(v * 6000);
    }
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out << "RIFF";
    // The RIFF size counts everything after this field: 36 header bytes plus 32000 data bytes,
    // 32036 in all.
    Put(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    // In order: format block size 16, PCM, one channel, sample rate, 32000 bytes per second, 2
    // bytes per sample frame, 16 bits per sample.
    Put(out, 16, 4), Put(out, 1, 2), Put(out, 1, 2), Put(out, kRate, 4), Put(out, kRate * 2, 4), Put(out, 2, 2),
        Put(out, 16, 2);
    out << "data";
    Put(out, dataBytes, 4);
    // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE and is written as FE
    // FF.
    for (std::int16_t s : samples) Put(out, static_cast<std::uint16_t>(s), 2);
}

// Runs `pagelume-content lipsync ARGS...`; the exit code (0 on success).
int RunLipsync(std::vector<std::string> arguments, std::string* out = nullptr, std::string* err = nullptr) {
    CLI::App app;
    AddLipsyncCommand(app);
    arguments.insert(arguments.begin(), "lipsync");
    // CLI::App::parse expects a vector of arguments in reverse order.
    std::reverse(arguments.begin(), arguments.end());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int code = 0;
    try {
        app.parse(arguments);
    } catch (const CLI::ParseError& e) {
        code = e.get_exit_code();
    }
    // Both captures end after the catch, so a failing command does not leave one open for the next
    // call.
    const std::string printed = ::testing::internal::GetCapturedStdout();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    if (out) *out = printed;
    if (err) *err = errors;
    return code;
}

TEST(LipsyncCommandTest, WritesADocumentThatLoadsAsAClip) {
    Folder folder;
    fs::create_directories(folder.path / "voice");
    WriteSpeechLikeWav(folder.path / "voice" / "hello.wav");
    std::ofstream(folder.path / "hello.txt") << "Hello!";
    const fs::path document = folder.path / "hello.lipsync.json";
    std::string printed;
    // Covers the three forms of the text argument: none, the words themselves, and "@" followed by
    // the path of a file that holds them.
    for (const std::string& text : std::vector<std::string>{"", "Hello!", "@" + (folder.path / "hello.txt").string()}) {
        ASSERT_EQ(RunLipsync({(folder.path / "voice" / "hello.wav").string(), text, document.string()}, &printed), 0)
            << text;
        EXPECT_NE(printed.find("wrote " + document.string() + ": "), std::string::npos) << printed;
        // Compares two truths, so the pacing note must appear when a text was given and be missing
        // when it was not.
        EXPECT_EQ(printed.find("paced by the text") != std::string::npos, !text.empty()) << printed;
        auto clip = lipsync::LipSyncClip::Load(document);
        ASSERT_TRUE(clip) << clip.error();
        EXPECT_FLOAT_EQ(clip.value()->length(), 1.0f);
        const auto& keys = clip.value()->shapes();
        // The least possible result is rest, one shape for the buzz, and rest again.
        ASSERT_GE(keys.size(), 3u);
        EXPECT_EQ(keys.front().shape, lipsync::Viseme::Rest);
        EXPECT_EQ(keys.back().shape, lipsync::Viseme::Rest);
        EXPECT_NEAR(keys[1].time, 0.3f, 0.03f) << "the mouth opens with the sound";
    }
    EXPECT_FALSE(fs::exists(document.string() + ".partial"));

    // Paths relative to the working folder, the usual way to call it.
    const fs::path before = fs::current_path();
    // The working folder belongs to the whole process, so it is put back before the clip is
    // loaded. The check in between is an EXPECT, which lets the restore run even when the command
    // fails.
    fs::current_path(folder.path / "voice");
    EXPECT_EQ(RunLipsync({"hello.wav", "", "here.lipsync.json"}), 0);
    fs::current_path(before);
    EXPECT_TRUE(lipsync::LipSyncClip::Load(folder.path / "voice" / "here.lipsync.json"));
}

TEST(LipsyncCommandTest, FailuresSayWhyAndWriteNothing) {
    Folder folder;
    fs::create_directories(folder.path / "voice");
    WriteSpeechLikeWav(folder.path / "voice" / "hello.wav");
    std::ofstream(folder.path / "voice" / "noise.wav") << "not a sound";
    const std::string hello = (folder.path / "voice" / "hello.wav").string();
    // The output path comes last in each row because the loop checks it through arguments.back().
    // In the final row "missing/.." reduces on paper to the permitted folder, but "missing" does
    // not exist, so opening the file fails and the error concerns writing.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{(folder.path / "voice" / "noise.wav").string(), "", (folder.path / "noise.json").string()}, "noise.wav"},
        {{hello, "", (folder.path / "voice" / "sub" / "hello.json").string()}, "must be in the folder of"},
        {{hello, "@" + (folder.path / "missing.txt").string(), (folder.path / "hello.json").string()},
         "cannot read the text file"},
        {{hello, "", (folder.path / "missing" / ".." / "hello.json").string()}, "cannot write"},
    };
    for (const auto& c : cases) {
        std::string errors;
        EXPECT_NE(RunLipsync(c.arguments, nullptr, &errors), 0) << c.message;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(c.arguments.back())) << c.arguments.back();
    }
    // A sound file that does not exist only has to give a failing exit code; the wording is left
    // open.
    EXPECT_NE(RunLipsync({(folder.path / "missing.wav").string(), "", (folder.path / "x.json").string()}), 0);
}

}  // namespace
}  // namespace tools::testing
