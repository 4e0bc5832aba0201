// Tracking benchmarks. `tracking_bench --figures docs/tracking.md` measures every goal on
// synthetic sequences and writes the table; without it, Google Benchmark times the steps.
#include "BenchPages.h"
#include "TrackingFigures.h"

#include "platform/tracking/FrameProcessor.h"
#include "platform/tracking/SyntheticSource.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <cstring>

namespace tracking::bench {
namespace {

struct Fixture {
    CameraIntrinsics k = CameraIntrinsics::FromFieldOfView(640, 480, 60);
    std::shared_ptr<DataSet> pages;
    std::uintmax_t bytes = 0;
    double seconds = 0;
    Fixture() {
        // The set is built on every core; the timings that follow run on one.
        cv::setNumThreads(cv::getNumberOfCPUs());
        pages = BuildPages(1000, std::filesystem::temp_directory_path() / "pagelume-tracking-bench", bytes, seconds);
        cv::setNumThreads(1);
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

// One frame of a followed page, including the search for others among 1,000 pages.
void BM_FollowPage(benchmark::State& state) {
    Fixture& f = Shared();
    SyntheticSource src(f.k);
    src.AddPage(PageName(3), BenchPage(3), kPageWidth);
    src.Show(PageName(3), 0, src.PoseForWidth(kPageWidth, 0.45, {0.5f, 0.5f}, 15));
    TrackerSettings settings;
    settings.maxTargets = static_cast<int>(state.range(0));
    FrameProcessor fp(settings);
    fp.SetIntrinsics(f.k);
    fp.SetDataSets({f.pages});
    Frame frame;
    src.Read(0, frame);
    for (int i = 0; i < 5; ++i) fp.Process(frame);
    for (auto _ : state) benchmark::DoNotOptimize(fp.Process(frame));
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

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--figures") == 0) return tracking::bench::WriteFigures(argv[i + 1]);
    cv::setNumThreads(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
