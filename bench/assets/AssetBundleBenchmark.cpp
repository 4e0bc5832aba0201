// Opens a 66 MB asset bundle (20 noisy PNG pictures of 1024 x 1024, about 3.3 MB each,
// and one scene of 200 objects naming ten of them) and loads its scene as the app
// does: the engine's asset types registered (so pictures are decoded), a real
// clock, and an offscreen image the pictures go up to. Runs warm (the file in the
// page cache) and cold (dropped from it before each read), and reports beside its
// own figures the baseline of reading the file whole: the ratio of the two, the
// open and the scene load apart, the longest main-thread frame while both run,
// and how much the process's peak memory grew.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleWriter.h"
#include "platform/engine/assets/SceneManager.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Texture2D.h"
#include "../support/PeakMemory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPictures = 20;
constexpr int kPictureSide = 1024;
constexpr int kObjects = 200;

struct Picture : engine::Behaviour {
    std::shared_ptr<engine::Texture2D> picture;
    static void Describe(engine::TypeBuilder<Picture>& t) { PAGELUME_FIELDS(t, picture); }
};

std::string SceneDocument() {
    std::string objects;
    for (int i = 0; i < kObjects; ++i) {
        if (i) objects += ",";
        objects += R"({ "name": "Object )" + std::to_string(i) + R"(", "components": [ { "type": "BenchPicture", "fields": {
            "picture": { "asset": "picture)" + std::to_string(i % (kPictures / 2)) + R"(", "type": "Texture" } } } ] })";
    }
    return R"({ "objects": [ )" + objects + " ] }";
}

// A noisy picture (four bits a channel): its PNG keeps about 3.3 MB.
std::string NoisyPng(std::mt19937& random) {
    engine::Texture2D texture(kPictureSide, kPictureSide);
    std::vector<std::uint8_t> rgba(static_cast<size_t>(kPictureSide) * kPictureSide * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(random() & 0xF0);
    texture.SetPixels(kPictureSide, kPictureSide, std::move(rgba));
    const auto png = texture.EncodeToPNG();
    return {png.begin(), png.end()};
}

// The bundle, written once into a temporary folder.
const std::string& BundlePath() {
    static const std::string path = [] {
        std::string pattern = (fs::temp_directory_path() / "assets-bench-XXXXXX").string();
        const fs::path folder = mkdtemp(pattern.data());
        std::mt19937 random(7);
        engine::AssetBundleWriter writer("big");
        for (int i = 0; i < kPictures; ++i)
            writer.AddAsset({"picture" + std::to_string(i), "Texture", "textures/picture" + std::to_string(i) + ".png"},
                            NoisyPng(random));
        writer.AddScene("scenes/Big.json", SceneDocument());
        const std::string file = (folder / "big.bundle").string();
        if (!writer.Write(file).empty()) throw std::runtime_error("cannot write the bundle");
        return file;
    }();
    return path;
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Drops the file's pages from the page cache, so the next read comes from the disk.
void DropFromCache(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

// The baseline: the whole file read into memory.
double ReadSeconds(const std::string& path) {
    const auto started = Clock::now();
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes(fs::file_size(path));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
    return Seconds(started);
}

// Runs frames until the operation is done, noting the longest one.
template <class Op>
void RunUntilDone(engine::World& world, const Op& operation, double& longestFrame) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!operation.IsDone() && Clock::now() < deadline) {
        const auto frame = Clock::now();
        world.RunFrame();
        longestFrame = std::max(longestFrame, Seconds(frame));
    }
}

void BM_OpenBundleAndLoadScene(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    const std::string& path = BundlePath();
    engine::RegisterEngineComponents(engine::TypeRegistry::Global());
    engine::TypeRegistry::Global().Register<Picture>("BenchPicture");
    engine::LogCapture quiet;
    double readSeconds = 0, openSeconds = 0, sceneSeconds = 0, longestFrame = 0, openPeak = 0, scenePeak = 0;
    bool uploads = false;
    for (auto _ : state) {
        if (cold) DropFromCache(path);
        readSeconds += ReadSeconds(path);
        engine::World world(std::make_unique<engine::RealClock>());
        world.SetTargetFrameRate(1000000);  // frames as fast as they go: their time is the main thread's
        uploads = world.System<engine::RenderSystem>().StartOffscreen({64, 64});
        world.RunFrame();
        if (cold) DropFromCache(path);
        bench::ResetPeakMemory();
        const double before = bench::PeakMemoryMB();
        const auto started = Clock::now();
        engine::AssetBundleCreateRequest opening = engine::AssetBundle::LoadFromFileAsync(path);
        RunUntilDone(world, opening, longestFrame);
        openSeconds += Seconds(started);
        openPeak = std::max(openPeak, bench::PeakMemoryMB() - before);
        if (!opening.assetBundle()) state.SkipWithError("the bundle did not open");

        const auto loading = Clock::now();
        engine::SceneLoadOperation load = engine::SceneManager::LoadSceneAsync("Big", engine::LoadSceneMode::Additive);
        RunUntilDone(world, load, longestFrame);
        state.SetIterationTime(Seconds(started));
        sceneSeconds += Seconds(loading);
        scenePeak = std::max(scenePeak, bench::PeakMemoryMB() - before);
        if (!load.scene()) state.SkipWithError("the scene did not load");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = readSeconds * 1000 / n;
    state.counters["open_ms"] = openSeconds * 1000 / n;
    state.counters["scene_ms"] = sceneSeconds * 1000 / n;
    state.counters["x_read"] = (openSeconds + sceneSeconds) / readSeconds;
    state.counters["longest_frame_ms"] = longestFrame * 1000;
    state.counters["open_peak_growth_MB"] = openPeak;
    state.counters["scene_peak_growth_MB"] = scenePeak;
    state.counters["bundle_MB"] = static_cast<double>(fs::file_size(path)) / 1048576.0;
    state.SetLabel(std::string(cold ? "cold" : "warm") + (uploads ? ", offscreen uploads" : ", no GPU"));
}

}  // namespace

BENCHMARK(BM_OpenBundleAndLoadScene)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
