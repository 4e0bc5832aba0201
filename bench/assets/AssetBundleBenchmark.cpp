// Opens a 50 MB asset bundle (20 pictures of 2.5 MB, stored, and one scene of 200
// objects naming half of them) and loads its scene, on the worker as the app
// does. Reports the time of the open (which reads every entry once to check it)
// and of the scene load, and how much the process's peak memory grew: the open
// streams, so it must stay small; the scene load holds the 25 MB it names.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleWriter.h"
#include "platform/engine/assets/EncodedAsset.h"
#include "platform/engine/assets/SceneManager.h"
#include "../support/PeakMemory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPictures = 20;
constexpr size_t kPictureBytes = 2621440;  // 2.5 MB
constexpr int kObjects = 200;

struct Picture : engine::Behaviour {
    std::shared_ptr<engine::EncodedAsset> picture;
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

// The bundle, written once into a temporary folder.
const std::string& BundlePath() {
    static const std::string path = [] {
        std::string pattern = (fs::temp_directory_path() / "assets-bench-XXXXXX").string();
        const fs::path folder = mkdtemp(pattern.data());
        std::mt19937 random(7);
        engine::AssetBundleWriter writer("big");
        for (int i = 0; i < kPictures; ++i) {
            std::string bytes(kPictureBytes, '\0');
            for (char& b : bytes) b = static_cast<char>(random());
            writer.AddAsset({"picture" + std::to_string(i), "Texture", "textures/picture" + std::to_string(i) + ".png"}, std::move(bytes));
        }
        writer.AddScene("scenes/Big.json", SceneDocument());
        const std::string file = (folder / "big.bundle").string();
        if (!writer.Write(file).empty()) throw std::runtime_error("cannot write the bundle");
        return file;
    }();
    return path;
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void BM_OpenBundleAndLoadScene(benchmark::State& state) {
    const std::string& path = BundlePath();
    engine::TypeRegistry::Global().Register<Picture>("BenchPicture");
    engine::LogCapture quiet;
    double openSeconds = 0, sceneSeconds = 0, openPeak = 0, scenePeak = 0;
    for (auto _ : state) {
        engine::World world(std::make_unique<engine::VirtualClock>());
        bench::ResetPeakMemory();
        const double before = bench::PeakMemoryMB();
        const auto started = Clock::now();
        engine::AssetBundleCreateRequest open = engine::AssetBundle::LoadFromFileAsync(path);
        world.RunUntil([&] { return open.IsDone(); }, 60);
        openSeconds += Seconds(started);
        openPeak = std::max(openPeak, bench::PeakMemoryMB() - before);
        if (!open.assetBundle()) state.SkipWithError("the bundle did not open");

        const auto loading = Clock::now();
        engine::SceneLoadOperation load = engine::SceneManager::LoadSceneAsync("Big", engine::LoadSceneMode::Additive);
        world.RunUntil([&] { return load.IsDone(); }, 60);
        const double elapsed = Seconds(started);
        sceneSeconds += Seconds(loading);
        scenePeak = std::max(scenePeak, bench::PeakMemoryMB() - before);
        if (!load.scene()) state.SkipWithError("the scene did not load");
        state.SetIterationTime(elapsed);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = openSeconds * 1000 / n;
    state.counters["scene_ms"] = sceneSeconds * 1000 / n;
    state.counters["open_peak_growth_MB"] = openPeak;
    state.counters["scene_peak_growth_MB"] = scenePeak;
    state.counters["bundle_MB"] = static_cast<double>(fs::file_size(path)) / 1048576.0;
}

}  // namespace

BENCHMARK(BM_OpenBundleAndLoadScene)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
