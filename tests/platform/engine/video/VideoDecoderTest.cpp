/*
 * Decodes short generated clips and checks their pictures, times and sound against what was put
 * into them. The parameterised tests run once for each encoding on files that the suite makes up
 * front and shares; they open a clip, hand it to a decoder and take frames by number. The
 * remaining tests load a clip from memory and make sure that unusable input is refused with an
 * error naming it. Generating the inputs needs the ffmpeg command.
 */
#include "platform/engine/video/VideoDecoder.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "platform/engine/video/VideoClip.h"
#include "support/VideoTestFiles.h"

namespace {

using engine::VideoClip;
using engine::VideoDecoder;

// One video of every encoding, made once for all tests.
class VideoFormats : public testing::TestWithParam<video_test::Encoding> {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder();
        for (const auto& encoding : video_test::kEncodings)
            video_test::MakeVideo(folder_->path(), encoding.name, encoding);
    }
    static void TearDownTestSuite() { delete folder_; }

    // Returns null after recording the error, since the ASSERT macros cannot be used in a function
    // that returns a value. Callers therefore assert on the clip before using it.
    std::shared_ptr<VideoClip> OpenClip() {
        auto opened = VideoClip::Open(folder_->path() / (std::string(GetParam().name) + "." + GetParam().extension));
        EXPECT_TRUE(opened) << opened.error();
        return opened ? opened.value() : nullptr;
    }

    // Static because each test gets its own fixture object. It is valid only between the suite's
    // set-up and tear-down, and the tests must leave its files unchanged for one another.
    static TempFolder* folder_;
};

TempFolder* VideoFormats::folder_ = nullptr;

TEST_P(VideoFormats, ProbesTheClip) {
    auto clip = OpenClip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, GetParam().name);
    EXPECT_EQ(clip->AssetType(), "VideoClip");
    EXPECT_EQ(clip->width(), 64);
    EXPECT_EQ(clip->height(), 48);
    EXPECT_DOUBLE_EQ(clip->frameRate(), 30.0);
    EXPECT_EQ(clip->frameCount(), 30);
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
    EXPECT_EQ(clip->audioTrackCount(), 1);
}

TEST_P(VideoFormats, DecodesEveryFrameInOrderWithItsAudio) {
    auto clip = OpenClip();
    ASSERT_TRUE(clip);
    // The queue is much shorter than the 30 frames of the clip, so the loop also shows that
    // decoding goes on as frames are taken.
    VideoDecoder decoder(clip, {.audioRate = 48000, .queueFrames = 3});
    decoder.WaitOpened();
    ASSERT_EQ(decoder.status(), VideoDecoder::Status::Ready) << decoder.error();
    for (long n = 0; n < 30; ++n) {
        std::optional<engine::VideoFrame> frame = decoder.TakeFrameDue(n, true);
        ASSERT_TRUE(frame) << "frame " << n;
        EXPECT_EQ(frame->index, n);
        EXPECT_NEAR(frame->time, n / 30.0, 1e-3);
        ASSERT_EQ(frame->image.width, 64);
        ASSERT_EQ(frame->image.pixels.size(), 64u * 48 * 4);
        // The number is read back from the picture itself, so a wrong picture under the right
        // index is caught.
        EXPECT_EQ(video_test::FrameShown(frame->image), n);
        EXPECT_EQ(frame->image.pixels[3], 255) << "opaque";
        // Comes last because the move gives the pixel buffer away.
        decoder.Recycle(std::move(frame->image.pixels));
    }
    EXPECT_FALSE(decoder.TakeFrameDue(100, true));
    EXPECT_TRUE(decoder.endOfStream());

    // Ten seconds is past the end of the clip, so this takes all the sound. Left and right samples
    // alternate, hence the size / 2 below: 96000 values are 48000 / 48000 = 1 second.
    std::vector<engine::AudioChunk> audio = decoder.TakeAudioBefore(10.0);
    double seconds = 0.0, energy = 0.0;
    for (const auto& chunk : audio) {
        seconds += static_cast<double>(chunk.stereo.size() / 2) / 48000;
        for (float v : chunk.stereo)
            energy += static_cast<double>(v) * v;
    }
    EXPECT_NEAR(seconds, 1.0, 0.05);
    // Silence would add up to 0. Over some 96000 values, 100 is a mean square of about 0.001.
    EXPECT_GT(energy, 100.0) << "the tone is there";
    ASSERT_FALSE(audio.empty());
    EXPECT_NEAR(audio.front().time, 0.0, 0.03);
}

TEST_P(VideoFormats, SeeksToAFrameBothWays) {
    auto clip = OpenClip();
    ASSERT_TRUE(clip);
    VideoDecoder decoder(clip, {});
    ASSERT_TRUE(decoder.TakeFrameDue(0, true));
    // Goes forward, back, to the last frame and back from the end. Taking the following frame as
    // well shows that decoding runs on from the target; after 29 there is none to compare.
    for (long target : {17L, 3L, 29L, 0L}) {
        decoder.Seek(target);
        std::optional<engine::VideoFrame> frame = decoder.TakeFrameDue(target, true);
        ASSERT_TRUE(frame) << "seek to " << target;
        EXPECT_EQ(frame->index, target);
        EXPECT_EQ(video_test::FrameShown(frame->image), target);
        auto next = decoder.TakeFrameDue(target + 1, true);
        if (target < 29) {
            ASSERT_TRUE(next);
            EXPECT_EQ(next->index, target + 1);
        }
    }
    // Past the last frame a seek yields no picture, only the end of the stream.
    decoder.Seek(40);
    EXPECT_FALSE(decoder.TakeFrameDue(45, true));
    EXPECT_TRUE(decoder.endOfStream());
}

// These become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Encodings, VideoFormats, testing::ValuesIn(video_test::kEncodings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VideoClip, FromBytesDecodesLikeTheFile) {
    TempFolder folder;
    auto file = video_test::MakeVideo(folder.path(), "memory", video_test::kEncodings[0], 0.2);
    std::ifstream in(file, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::byte> bytes(raw.size());
    std::memcpy(bytes.data(), raw.data(), raw.size());
    auto opened = VideoClip::FromBytes("inMemory", std::move(bytes));
    ASSERT_TRUE(opened) << opened.error();
    auto clip = opened.value();
    EXPECT_EQ(clip->name, "inMemory");
    // 0.2 seconds at 30 frames a second make 6 frames, numbered 0 to 5, so frame 4 below exists.
    EXPECT_EQ(clip->frameCount(), 6);
    VideoDecoder decoder(clip, {});
    decoder.Seek(4);
    auto frame = decoder.TakeFrameDue(4, true);
    ASSERT_TRUE(frame);
    EXPECT_EQ(video_test::FrameShown(frame->image), 4);
}

TEST(VideoClip, WhatIsNoVideoIsRefusedWithTheReason) {
    TempFolder folder;
    std::string command = "ffmpeg -nostdin -loglevel error -f lavfi -i sine=duration=0.2 '" +
                          (folder.path() / "sound.ogg").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // it is opened as a clip.
    std::ofstream(folder.path() / "noise.mp4", std::ios::binary) << std::string(5000, '\x42');
    std::ofstream(folder.path() / "empty.webm", std::ios::binary);
    auto whole = video_test::MakeVideo(folder.path(), "whole", video_test::kEncodings[0], 0.2);
    std::ifstream in(whole, std::ios::binary);
    std::string head(400, '\0');
    in.read(head.data(), 400);
    // Holds just the first 400 bytes of a good video; the string is written by its size, so zero
    // bytes in it do not end it early.
    std::ofstream(folder.path() / "cut.mp4", std::ios::binary) << head;
    // Videos in other containers than MP4 and WebM are not read.
    for (const char* other : {"moving.gif", "moving.avi"}) {
        const std::string make = "ffmpeg -nostdin -loglevel error -f lavfi -i testsrc=size=32x24:rate=5:duration=0.4 '" +
                                 (folder.path() / other).string() + "'";
        ASSERT_EQ(std::system(make.c_str()), 0) << other;
    }

    for (const char* name : {"sound.ogg", "noise.mp4", "empty.webm", "cut.mp4", "missing.mp4", "moving.gif", "moving.avi"}) {
        auto opened = VideoClip::Open(folder.path() / name);
        EXPECT_FALSE(opened) << name;
        EXPECT_NE(opened.error().find(name), std::string::npos) << opened.error();
    }
    // There is no file here, so the error has to carry the name passed in.
    auto garbage = VideoClip::FromBytes("garbage", std::vector<std::byte>(64, std::byte{7}));
    EXPECT_FALSE(garbage);
    EXPECT_NE(garbage.error().find("garbage"), std::string::npos) << garbage.error();
}

}  // namespace
