// The cost of mixing 32 playing sources into one second of 48 kHz stereo, as
// a ratio to real time: "realtime_ratio" is the seconds spent per second of
// sound, printed with a unit prefix ("6.6ms" is 0.0066, 0.66% of one core).

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioVoice.h"

namespace {

constexpr int kSources = 32;
constexpr int kOutputRate = 48000;
constexpr std::size_t kDeviceBlock = 1024;

// A looping two-second tone; half the sources are mono at 44.1 kHz (resampled),
// half stereo at 48 kHz, as narration and effects come.
std::shared_ptr<engine::AudioClip> Tone(int index) {
    const int channels = index % 2 == 0 ? 1 : 2;
    const int rate = channels == 1 ? 44100 : 48000;
    std::vector<float> values;
    for (int i = 0; i < 2 * rate; ++i)
        values.insert(values.end(), static_cast<std::size_t>(channels),
                      0.02f * std::sin(0.01f * static_cast<float>(i * (index + 1))));
    return engine::AudioClip::Create("tone", std::move(values), channels, rate);
}

void BM_MixThirtyTwoSourcesForOneSecond(benchmark::State& state) {
    engine::AudioMixer mixer(kOutputRate);
    std::vector<std::shared_ptr<engine::AudioVoice>> voices;
    for (int i = 0; i < kSources; ++i) {
        auto voice = mixer.CreateVoice();
        voice->SetClip(Tone(i));
        voice->SetLoop(true);
        voice->SetGains(0.8f, 0.6f);
        voice->Play();
        voices.push_back(voice);
    }
    std::vector<float> block(kDeviceBlock * 2);
    for (auto _ : state) {
        for (std::size_t done = 0; done < kOutputRate; done += kDeviceBlock) {
            mixer.Mix(block.data(), std::min(kDeviceBlock, kOutputRate - done));
            benchmark::DoNotOptimize(block.data());
        }
    }
    // Seconds spent per second of sound.
    state.counters["realtime_ratio"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_MixThirtyTwoSourcesForOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
