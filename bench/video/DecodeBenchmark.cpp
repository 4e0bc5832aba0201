// Decoding a 720p H.264 clip to RGBA pictures on one decoding thread, as a
// ratio of decode time to play time: "realtime_ratio" is the seconds spent per
// second of video, printed with a unit ("0.15s" is 0.15). Run it pinned
// to one core (taskset -c 0) for the one-core figure.
//
// The clip (5 s, 1280x720, 30 frames per second, a moving test pattern) is
// made once by the ffmpeg command.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/engine/video/VideoClip.h"
#include "platform/engine/video/VideoDecoder.h"

namespace {

constexpr double kSeconds = 5.0;

std::shared_ptr<engine::VideoClip> MakeClip(std::string& error) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "pagelume-bench-720p.mp4";
    if (!std::filesystem::exists(file)) {
        std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "
                              "testsrc2=size=1280x720:rate=30:duration=" + std::to_string(kSeconds) +
                              " -c:v libx264 -preset medium -crf 23 -pix_fmt yuv420p '" + file.string() + "'";
        if (std::system(command.c_str()) != 0) {
            error = "ffmpeg could not make the clip";
            return nullptr;
        }
    }
    auto clip = engine::VideoClip::Open(file);
    if (!clip)
        error = clip.error();
    return clip ? clip.value() : nullptr;
}

void BM_Decode720pH264(benchmark::State& state) {
    std::string error;
    static std::shared_ptr<engine::VideoClip> clip = MakeClip(error);
    if (!clip) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        engine::VideoDecoder decoder(clip, {.audioRate = 0, .queueFrames = 4, .threads = 1});
        long frames = 0;
        while (auto frame = decoder.TakeFrameDue(frames, true)) {
            ++frames;
            decoder.Recycle(std::move(frame->image.pixels));
        }
        benchmark::DoNotOptimize(frames);
    }
    state.counters["realtime_ratio"] = benchmark::Counter(
        clip->length(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Decode720pH264)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
