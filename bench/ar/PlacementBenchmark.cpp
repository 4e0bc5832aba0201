// From a printed page entering the camera's view to its experience standing on
// it: a downloaded book's page, its 5 MB bundle (one scene naming a 5 MB picture),
// the real tracker on a synthetic camera, the AR session and handlers, on the real
// clock. Reports the time to the first pose, and from that pose to the experience
// placed under the target (its grow-in excluded), and the longest frame meanwhile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

#include "ar/ArComponents.h"
#include "ar/PrefabUnloader.h"
#include "content/AssetBundleManager.h"
#include "core/CoreComponents.h"
#include "core/GameManager.h"
#include "core/records/PagelumeUpdateRootObject.h"
#include "platform/engine/Application.h"
#include "platform/engine/JsonRecord.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleWriter.h"
#include "platform/text/TextComponents.h"
#include "platform/tracking/CameraIntrinsics.h"
#include "platform/tracking/DataSetBuilder.h"
#include "platform/tracking/Image.h"
#include "platform/tracking/PageGenerator.h"
#include "platform/tracking/SharedFrameSource.h"
#include "platform/tracking/SyntheticSource.h"
#include "platform/tracking/scene/TrackableBehaviour.h"
#include "platform/tracking/scene/TrackingComponents.h"
#include "platform/tracking/scene/TrackingSystem.h"
#include "ui/BookInfoView.h"
#include "ui/UiTypes.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A target of the built-in target table, so the page finds its entry as in the app.
constexpr const char* kTarget = "DEMO_SCI_WATER";
// This one name is the bundle's file name, its name in the manifest and the writer's name for it.
constexpr const char* kBundle = "demo-science-water-cycle";
// The book ID names the dataset's XML file, is the bundle's dependee in the manifest and is set as
// the current book before AR starts, so all three must stay the same.
constexpr const char* kBook = "demo-science";

// What scanning needs of the first scene.
constexpr const char* kScene = R"({"objects": [
    {"name": "ARCamera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "ARBehaviour", "enabled": false}]},
    {"id": "session", "name": "PagelumeVuforiaHandler", "components": [{"type": "PagelumeVuforiaHandler"}]},
    {"name": "GameManager", "components": [{"type": "GameManager", "fields": {
        "pagelumeVuforiaHandler": {"ref": "session", "component": "PagelumeVuforiaHandler"},
        "currentUpdateJsonFileName": "PagelumeUpdate.json"}}]}]})";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The data folder: the book's dataset pair, its bundle and the local manifest, made once.
const fs::path& DataFolder(tracking::Image& page) {
    // Both statics outlive the call: the benchmark library may enter the benchmark function more
    // than once, and an empty folder path marks the first time.
    static fs::path folder;
    static tracking::Image pagePicture;
    if (folder.empty()) {
        // The process ID keeps simultaneous runs out of each other's folders.
        folder = fs::temp_directory_path() / ("pagelume-ar-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder / "Vuforia");
        fs::create_directories(folder / "assetbundle");
        // At 283 x 400 pixels and a width of 0.21, the page is about 0.297 tall (0.21 * 400 /
        // 283).
        pagePicture = tracking::PageGenerator::Page(5, 283, 400);
        tracking::DataSetBuilder builder;
        builder.Add(kTarget, pagePicture, 0.21f);
        tracking::BuildReport report;
        builder.Build((folder / "Vuforia" / (std::string(kBook) + ".xml")).string(), report);

        // About 5 MB of picture that does not compress: noise.
        tracking::Image noise{1300, 1300, 3, std::vector<std::uint8_t>(1300 * 1300 * 3)};
        // The fixed seed gives the same noise on every run: 1300 * 1300 * 3 = 5,070,000 bytes
        // before PNG encoding.
        std::mt19937 random(7);
        for (auto& b : noise.pixels) b = static_cast<std::uint8_t>(random());
        std::string error;
        tracking::SaveImageFile(noise, (folder / "picture.png").string(), error);
        engine::AssetBundleWriter writer(kBundle);
        writer.AddAssetFile({"picture", "Sprite", "pictures/picture.png"}, folder / "picture.png");
        // The child's sprite refers to the asset by the name "picture" given just above, which
        // ties the scene to the large image; renaming one means renaming the other.
        writer.AddScene("scenes/WaterCycle.json", R"({"objects": [{"name": "WaterCycle", "components": [{"type": "PrefabUnloader"}],
            "children": [{"name": "Picture", "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"asset": "picture", "type": "Sprite"}}}]}]}]})");
        writer.Write(folder / "assetbundle" / kBundle);

        PagelumeUpdateRootObject manifest;
        AssetBundleData entry;
        entry.name = entry.file = kBundle;
        entry.dependees = {kBook};
        manifest.assetbundles = {entry};
        // The stream is a temporary, so the manifest is flushed and closed by the end of this
        // statement. Its file name must match currentUpdateJsonFileName in kScene.
        std::ofstream(folder / "assetbundle" / "PagelumeUpdate.json") << engine::WriteRecord(manifest);
    }
    // Copied out on every call, because the synthetic camera must show the very picture the
    // dataset was built from.
    page = pagePicture;
    return folder;
}

// Each iteration builds a fresh world, starts AR, shows the page and runs frames until the
// experience is placed. The library's own time column covers that set-up as well, so the counters
// are the figures to read.
void BM_PageToPlacedExperience(benchmark::State& state) {
    tracking::Image page;
    const fs::path& data = DataFolder(page);
    // The scene documents name component types as strings, so the types are registered before any
    // document is loaded.
    auto& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineComponents(registry);
    text::RegisterTextComponents(registry);
    RegisterCoreComponents(registry);
    RegisterUiTypes(registry);
    tracking::RegisterTrackingComponents(registry);
    RegisterArComponents(registry);
    engine::Application::SetPersistentDataPath(data.string());

    double toPose = 0, toPlaced = 0, longestFrame = 0;
    for (auto _ : state) {
        // A capture per iteration means a failure message quotes only that iteration's log.
        engine::LogCapture log;
        engine::World world(std::make_unique<engine::RealClock>());
        auto camera = std::make_shared<tracking::SyntheticSource>(tracking::CameraIntrinsics::FromFieldOfView(640, 480, 60));
        camera->AddPage(kTarget, page, 0.21f);
        // The factory wraps the same camera object that Show is called on later, so the page
        // appears in the frames the tracker receives. It is set before AR starts.
        world.System<tracking::TrackingSystem>().SetFrameSourceFactory(
            [camera] { return std::make_unique<tracking::SharedFrameSource>(camera); });

        engine::DocumentLoadOptions options;
        options.documentName = "placement scene";
        engine::LoadDocumentText(kScene, options);
        world.RunFrame();
        GameManager::GetPagelumeTrackables();
        AssetBundleManager::GetLocalAssetBundleList();
        BookInfoView::currentBookID = kBook;
        GameManager::StartAR();
        while (!world.System<tracking::TrackingSystem>().IsStarted()) world.RunFrame();
        world.RunFrame();

        camera->Show(kTarget, engine::Time::realtimeSinceStartup(),
                     camera->PoseForWidth(0.21f, 0.5));
        // Timing begins once tracking has started and the page has been shown, which leaves AR
        // start-up out of both figures.
        const auto shown = Clock::now();
        // A zero time point means "not happened yet".
        Clock::time_point posed{}, placed{};
        auto found = [] {
            for (auto* t : engine::World::Current().System<tracking::TrackingSystem>().States().GetTrackableBehaviours())
                if (t->CurrentStatus() == tracking::TrackingStatus::DETECTED || t->CurrentStatus() == tracking::TrackingStatus::TRACKED)
                    return true;
            return false;
        };
        // The limit is checked between frames, so one long frame can overrun the ten seconds.
        while (placed == Clock::time_point{} && Clock::now() - shown < std::chrono::seconds(10)) {
            const auto start = Clock::now();
            world.RunFrame();
            longestFrame = std::max(longestFrame, Ms(Clock::now() - start));
            // Events are noticed after a frame ends, so both times are rounded up to a frame
            // boundary. Testing the pose first keeps it no later than the placement when both
            // arrive in one frame.
            if (posed == Clock::time_point{} && found()) posed = Clock::now();
            // A non-empty scene name is the sign that the experience is placed.
            if (!GameManager::currentSceneName.empty()) placed = Clock::now();
        }
        if (placed == Clock::time_point{}) {
            std::string lines = posed == Clock::time_point{} ? "the page was never found; " : "";
            for (const auto& line : log.Lines()) lines += line.text + "; ";
            state.SkipWithError(("the experience was not placed within 10 s: " + lines).c_str());
            break;
        }
        // A page shown at 0 ms, posed at 120 ms and placed at 450 ms adds 120 to the first sum and
        // 330 to the second.
        toPose += Ms(posed - shown);
        toPlaced += Ms(placed - posed);
        // AR stops while this iteration's world still exists. The bundles are then unloaded so the
        // next iteration does not start with them loaded, and the scene name is cleared because a
        // leftover one would count as placed after the first frame.
        GameManager::StopAR();
        engine::AssetBundle::UnloadAllAssetBundles(true);
        GameManager::currentSceneName.clear();
    }
    // The two times are means over the iterations, whereas the longest frame is the maximum across
    // all of them.
    const double runs = static_cast<double>(state.iterations());
    state.counters["first_pose_ms"] = toPose / runs;
    state.counters["pose_to_placed_ms"] = toPlaced / runs;
    state.counters["longest_frame_ms"] = longestFrame;
}
BENCHMARK(BM_PageToPlacedExperience)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
