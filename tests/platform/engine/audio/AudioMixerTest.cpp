/*
 * Pulls blocks of stereo output from the mixer by hand and compares samples, times and states. A
 * test creates a voice, gives it a clip or a stream, calls Play() and then mixes. Mixing is what
 * moves a voice forward, so the count of frames pulled serves as the clock and lets a test name
 * the exact frame where a voice stops. The silent device drives the same mixer from seconds
 * instead.
 */
#include "platform/engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioStreamBuffer.h"
#include "platform/engine/audio/AudioVoice.h"
#include "platform/engine/audio/SilentAudioDevice.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioVoice;

// A one-channel clip holding `value` in every frame.
std::shared_ptr<AudioClip> Constant(float value, int frames, int rate) {
    return AudioClip::Create("constant", std::vector<float>(static_cast<std::size_t>(frames), value), 1, rate);
}

// Returns interleaved stereo: frame i lies at out[2 * i] (left) and out[2 * i + 1] (right). The
// call also advances the playing voices, so tests drop the result when they just want time to
// pass.
std::vector<float> MixFrames(AudioMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, ClipPlaysToItsEndAndStopsExactlyThere) {
    AudioMixer mixer(48000);
    std::shared_ptr<AudioVoice> voice = mixer.CreateVoice();
    voice->SetClip(Constant(0.5f, 48000, 48000));
    voice->Play();
    std::vector<float> out = MixFrames(mixer, 800);
    EXPECT_EQ(out.front(), 0.5f);
    EXPECT_EQ(out.back(), 0.5f);
    EXPECT_DOUBLE_EQ(voice->time(), 800.0 / 48000);
    // With the first block, 59 * 800 = 47200 of the 48000 frames are mixed here. The 60th block
    // takes the last 800, and stopping puts the time back to 0.
    for (int block = 1; block < 59; ++block)
        MixFrames(mixer, 800);
    EXPECT_TRUE(voice->isPlaying());
    MixFrames(mixer, 800);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(voice->time(), 0.0);
    EXPECT_EQ(MixFrames(mixer, 4).front(), 0.0f);
}

TEST(AudioMixer, LoopingClipStartsOverAtItsEnd) {
    AudioMixer mixer(48000);
    auto voice = mixer.CreateVoice();
    voice->SetClip(Constant(0.25f, 1000, 48000));
    voice->SetLoop(true);
    voice->Play();
    std::vector<float> out = MixFrames(mixer, 2500);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_DOUBLE_EQ(voice->time(), 500.0 / 48000);
    EXPECT_EQ(out[2 * 2499], 0.25f);
}

TEST(AudioMixer, ClipsOfAnotherRateAreResampled) {
    AudioMixer mixer(48000);
    auto voice = mixer.CreateVoice();
    // A ramp at half the output rate: every other output frame falls halfway.
    voice->SetClip(AudioClip::Create("ramp", {0.0f, 0.2f, 0.4f, 0.6f}, 1, 24000));
    voice->Play();
    std::vector<float> out = MixFrames(mixer, 6);
    // An output frame advances 24000 / 48000 = 0.5 clip frames: output frame 5 reads position 2.5,
    // halfway between 0.4 and 0.6. Six frames reach position 3 of 4, and two more reach the end.
    const float expected[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(out[i * 2], expected[i], 1e-6f) << i;
    EXPECT_TRUE(voice->isPlaying());
    MixFrames(mixer, 2);
    EXPECT_FALSE(voice->isPlaying());
    // 44.1 kHz against 48 kHz: one second of clip takes one second of output, exactly.
    voice->SetClip(Constant(0.1f, 44100, 44100));
    voice->Play();
    // After 47999 frames the position is about 44099.08, so the voice still plays; the next frame
    // must land on 44100. A position that drifts through rounding could miss that frame.
    MixFrames(mixer, 47999);
    EXPECT_TRUE(voice->isPlaying());
    MixFrames(mixer, 1);
    EXPECT_FALSE(voice->isPlaying());
}

TEST(AudioMixer, GainsSidesAndClipping) {
    AudioMixer mixer(48000);
    auto stereo = mixer.CreateVoice();
    stereo->SetClip(AudioClip::Create("stereo", {0.4f, -0.4f, 0.4f, -0.4f}, 2, 48000));
    // The gains turn a frame of 0.4, -0.4 into 0.4, -0.2. The one-channel clip below adds 0.9 to
    // both sides.
    stereo->SetGains(1.0f, 0.5f);
    stereo->Play();
    auto loud = mixer.CreateVoice();
    loud->SetClip(Constant(0.9f, 2, 48000));
    loud->Play();
    std::vector<float> out = MixFrames(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // 0.4 + 0.9, clipped
    EXPECT_FLOAT_EQ(out[1], 0.7f);  // -0.2 + 0.9
}

TEST(AudioMixer, PauseStopPlayAndSetTime) {
    AudioMixer mixer(48000);
    auto voice = mixer.CreateVoice();
    voice->Play();
    EXPECT_FALSE(voice->isPlaying()) << "nothing to play";
    voice->SetClip(Constant(0.5f, 48000, 48000));
    voice->Play();
    // 4800 frames are 0.1 s. The paused voice must not move during the silent block, so the time
    // after UnPause() and one more block is 0.2, not 0.3.
    MixFrames(mixer, 4800);
    voice->Pause();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_TRUE(voice->isPaused());
    EXPECT_EQ(MixFrames(mixer, 4800).front(), 0.0f);
    EXPECT_DOUBLE_EQ(voice->time(), 0.1);
    voice->UnPause();
    MixFrames(mixer, 4800);
    EXPECT_DOUBLE_EQ(voice->time(), 0.2);
    voice->Play();
    EXPECT_EQ(voice->time(), 0.0);
    voice->SetTime(0.75);
    EXPECT_DOUBLE_EQ(voice->time(), 0.75);
    voice->SetTime(5.0);
    EXPECT_DOUBLE_EQ(voice->time(), 1.0);
    voice->SetTime(-1.0);
    EXPECT_EQ(voice->time(), 0.0);
    voice->Stop();
    EXPECT_FALSE(voice->isPlaying());
    voice->UnPause();
    EXPECT_FALSE(voice->isPlaying()) << "only a paused voice resumes";
    voice->Play();
    voice->SetClip(nullptr);
    EXPECT_FALSE(voice->isPlaying()) << "taking the clip away stops it";
}

TEST(AudioMixer, StreamsPlayWhatTheProducerPushes) {
    AudioMixer mixer(48000);
    auto voice = mixer.CreateVoice();
    auto stream = std::make_shared<engine::AudioStreamBuffer>(4);
    const float frames[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    EXPECT_EQ(stream->Push(frames, 5), 4u) << "a full buffer refuses the rest";
    voice->SetStream(stream);
    voice->Play();
    // Two of these six frames find the buffer empty. They come out silent and do not count as
    // played, which is why the time is 4 frames and not 6.
    std::vector<float> out = MixFrames(mixer, 6);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[7], 0.8f);
    EXPECT_EQ(out[8], 0.0f) << "an empty buffer plays silence";
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_DOUBLE_EQ(voice->time(), 4.0 / 48000);
    stream->Push(frames, 1);
    stream->MarkEnded();
    // Taking the last frame does not stop the voice. It stops in the following mix, which finds
    // the stream both empty and ended.
    MixFrames(mixer, 1);
    EXPECT_TRUE(voice->isPlaying()) << "the last frame was read in full";
    MixFrames(mixer, 1);
    EXPECT_FALSE(voice->isPlaying());
    voice->SetClip(Constant(0.5f, 10, 48000));
    EXPECT_EQ(voice->stream(), nullptr);
}

TEST(AudioMixer, ForgetsVoicesTheirOwnersDropped) {
    AudioMixer mixer;
    auto kept = mixer.CreateVoice();
    // The returned pointers are dropped at once, so the count stays at one if the mixer does not
    // keep voices alive itself.
    mixer.CreateVoice();
    mixer.CreateVoice();
    EXPECT_EQ(mixer.voiceCount(), 1u);
    kept->SetClip(Constant(0.5f, 10, 48000));
    kept->Play();
    EXPECT_EQ(MixFrames(mixer, 1).front(), 0.5f);
}

TEST(SilentAudioDevice, AdvancesPlaybackByTheTimeGiven) {
    AudioMixer mixer(48000);
    engine::SilentAudioDevice device(mixer);
    auto voice = mixer.CreateVoice();
    voice->SetClip(Constant(0.5f, 48000, 48000));
    voice->Play();
    for (int frame = 0; frame < 59; ++frame)
        device.Advance(1.0 / 60.0);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_NEAR(voice->time(), 59.0 / 60.0, 1e-9);
    device.Advance(1.0 / 60.0);
    EXPECT_FALSE(voice->isPlaying());
    // Fractions of a frame are carried over: seven sevenths make a second.
    voice->Play();
    // A seventh of a second is 6857.14 frames. Dropping the fraction would give 7 * 6857 = 47999
    // frames, one short of the clip, and the voice would still be playing.
    for (int i = 0; i < 6; ++i)
        device.Advance(1.0 / 7.0);
    EXPECT_TRUE(voice->isPlaying());
    device.Advance(1.0 / 7.0);
    EXPECT_FALSE(voice->isPlaying());
    device.Advance(-1.0);
    EXPECT_NE(device.description().find("silent"), std::string::npos);
}

}  // namespace
