// Tracking benchmarks. `tracking_bench --figures docs/tracking.md` measures every goal on
// synthetic sequences and writes the table; without it, Google Benchmark times the steps.
#include "BenchPages.h"
#include "RealPictures.h"
#include "TrackingFigures.h"

#include "platform/tracking/FrameProcessor.h"
#include "platform/tracking/SyntheticSource.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <cmath>
#include <cstdio>
#include <string>

namespace tracking::bench {
namespace {

struct Fixture {
    CameraIntrinsics k = CameraIntrinsics::FromFieldOfView(640, 480, 60);
    std::filesystem::path folder = ScratchFolder("pagelume-tracking-bench");
    std::shared_ptr<DataSet> pages;
    std::uintmax_t bytes = 0;
    double seconds = 0;
    Fixture() {
        // The set is built on every core; the timings that follow run on one.
        cv::setNumThreads(cv::getNumberOfCPUs());
        pages = BuildPages(1000, folder, bytes, seconds);
        cv::setNumThreads(1);
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

// One frame of a followed page moving in the hand, including the search for others among
// 1,000 pages; the frames run forth and back along the path, so there is no jump.
void BM_FollowPage(benchmark::State& state) {
    Fixture& f = Shared();
    SyntheticSource src(f.k);
    src.AddPage(PageName(3), BenchPage(3), kPageWidth);
    constexpr int kFrames = 60;
    auto pose = [&](double t) {
        return src.PoseForWidth(kPageWidth, 0.45 + 0.05 * std::sin(t), {0.5f + 0.08f * static_cast<float>(std::sin(2 * t)), 0.5f},
                                15 + 8 * std::sin(1.5 * t), 5 * std::sin(t));
    };
    src.Show(PageName(3), 0, pose(0));
    for (int n = 1; n < kFrames; ++n) src.MoveTo(PageName(3), n / 30.0, pose(n / 30.0));
    std::vector<Frame> frames(kFrames);
    for (int n = 0; n < kFrames; ++n) src.Read(n / 30.0, frames[n]);
    TrackerSettings settings;
    settings.maxTargets = static_cast<int>(state.range(0));
    FrameProcessor fp(settings);
    fp.SetIntrinsics(f.k);
    fp.SetDataSets({f.pages});
    for (int i = 0; i < 5; ++i) fp.Process(frames[0]);
    int n = 0, step = 1, tick = 5;
    for (auto _ : state) {
        frames[n].timestamp = tick++ / 30.0;  // time runs on while the path runs back
        benchmark::DoNotOptimize(fp.Process(frames[n]));
        if (n + step < 0 || n + step >= kFrames) step = -step;
        n += step;
    }
}
BENCHMARK(BM_FollowPage)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// A frame with no page: only the search runs.
void BM_SearchEmptyFrame(benchmark::State& state) {
    Fixture& f = Shared();
    SyntheticSource src(f.k);
    FrameProcessor fp;
    fp.SetIntrinsics(f.k);
    fp.SetDataSets({f.pages});
    Frame frame;
    src.Read(0, frame);
    for (auto _ : state) benchmark::DoNotOptimize(fp.Process(frame));
}
BENCHMARK(BM_SearchEmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tracking::bench

// --figures DOC [--eval FOLDER]: every figure into DOC; --real FOLDER [--quick] [--why]: only
// the real-picture figures, printed (--why: with the reason for every missed frame).
int main(int argc, char** argv) {
    std::string doc, eval, real;
    bool quick = false, why = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--quick") quick = true;
        if (arg == "--why") why = true;
        if (i + 1 >= argc) continue;
        if (arg == "--figures") doc = argv[i + 1];
        if (arg == "--eval") eval = argv[i + 1];
        if (arg == "--real") real = argv[i + 1];
    }
    if (!doc.empty()) return tracking::bench::WriteFigures(doc, eval);
    if (!real.empty())
        return tracking::bench::RealPictureFigures(real, quick, why, [](std::string m, std::string, std::string v, int met) {
            std::printf("  %-70s %s%s\n", m.c_str(), v.c_str(), met == 0 ? "  (goal not met)" : "");
            std::fflush(stdout);
        }) ? 0 : 1;
    cv::setNumThreads(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
