// One AR frame at 640 x 480 camera pictures into a 540 x 960 offscreen image: the
// picture handed over by the tracker and uploaded, a textured model posed on the
// tracked page, and the AR screen's kind of UI over it. Every figure waits for the
// drawing to finish. The frame's main-thread cost beside the renderer's own draw time
// is the whole frame less a second drawing of the same image (no new picture, no
// tracking), measured in the same iterations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include <epoxy/gl.h>

#include "platform/engine/SceneDocument.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/StreamTexture.h"
#include "platform/text/TextComponents.h"
#include "platform/tracking/DataSet.h"
#include "platform/tracking/DataSetBuilder.h"
#include "platform/tracking/PageGenerator.h"
#include "platform/tracking/scene/ARBehaviour.h"
#include "platform/tracking/scene/SyntheticCamera.h"
#include "platform/tracking/scene/TrackableBehaviour.h"
#include "platform/tracking/scene/TrackingComponents.h"
#include "platform/tracking/scene/TrackingSystem.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A dataset of generated pages in a temporary folder ("" when it cannot be built).
std::string BuildDataSet(int pages) {
    const auto folder = std::filesystem::temp_directory_path() / "pagelume-ar-bench";
    std::filesystem::create_directories(folder);
    const std::string xml = (folder / ("Bench" + std::to_string(pages) + ".xml")).string();
    if (tracking::DataSet::Exists(xml, tracking::StorageType::Absolute)) return xml;
    tracking::DataSetBuilder builder;
    for (int i = 0; i < pages; ++i)
        builder.Add("Page" + std::to_string(i), tracking::PageGenerator::Page(i + 1, 566, 800), 0.21f);
    tracking::BuildReport report;
    return builder.Build(xml, report) ? xml : std::string();
}

// A model of 24 textured parts standing on the page.
void AddModel(Transform& target) {
    auto picture = std::make_shared<Texture2D>(256, 256, Color::White());
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) picture->SetPixel(x, y, ((x / 16 + y / 16) % 2) ? Color::Red() : Color::White());
    auto material = std::make_shared<Material>("Standard");
    material->SetMainTexture(picture);
    auto cube = Mesh::Cube();
    for (int i = 0; i < 24; ++i) {
        auto& part = CreateObject("Part", &target);
        part.transform().SetLocalPosition({(i % 6 - 2.5f) * 0.03f, 0.02f + (i / 6) * 0.03f, 0});
        part.transform().SetLocalScale(Vector3(0.025f));
        part.AddComponent<MeshFilter>()->sharedMesh = cube;
        part.AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
}

// A title, a message, an info button and two round buttons on a screen canvas.
bool AddScreenUi() {
    const Json ui = Json::parse(R"({"objects": [{"name": "ARScreen",
        "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                       {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}}],
        "children": [
          {"name": "TitleBar", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 160]}},
                                              {"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}}],
           "children": [{"name": "Title", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, 0]}},
                                                         {"type": "Text", "fields": {"text": "The Water Cycle", "fontSize": 60, "alignment": 4}}]}]},
          {"name": "Message", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [900, 120]}},
                                             {"type": "Text", "fields": {"text": "Point the camera at a page", "fontSize": 44, "alignment": 4}}]},
          {"name": "Info", "components": [{"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-100, -260], "sizeDelta": [120, 120]}},
                                          {"type": "Image", "fields": {"color": "#2196F3"}}]},
          {"name": "Home", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [120, 120], "sizeDelta": [140, 140]}},
                                          {"type": "Image", "fields": {"color": "#FFFFFF"}}]},
          {"name": "Redownload", "components": [{"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-120, 120], "sizeDelta": [140, 140]}},
                                                {"type": "Image", "fields": {"color": "#FFFFFF"}}]}]}]})");
    return LoadSceneDocument(ui, "ARScreen") != nullptr;
}

// The AR scene with the page tracked; null (and the benchmark skipped) when it cannot be made.
struct ARScene {
    std::unique_ptr<World> world;
    std::shared_ptr<tracking::SyntheticCamera> camera = std::make_shared<tracking::SyntheticCamera>();
};

std::unique_ptr<ARScene> MakeScene(benchmark::State& state, int pages) {
    RegisterEngineComponents(TypeRegistry::Global());
    text::RegisterTextComponents(TypeRegistry::Global());
    tracking::RegisterTrackingComponents(TypeRegistry::Global());
    auto scene = std::make_unique<ARScene>();
    scene->world = std::make_unique<World>(std::make_unique<VirtualClock>());
    std::string error;
    if (!scene->world->System<RenderSystem>().StartOffscreen({540, 960}, &error)) {
        state.SkipWithError(("no offscreen context: " + error).c_str());
        return nullptr;
    }
    auto& tracking = scene->world->System<tracking::TrackingSystem>();
    tracking.SetFrameSourceFactory([camera = scene->camera] { return camera->MakeSource(); });
    tracking.SetLockstep(true);
    auto& arCamera = CreateObject("ARCamera");
    auto* camera = arCamera.AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->nearClipPlane = 0.05f;
    arCamera.AddComponent<tracking::ARBehaviour>();
    CreateObject("Sun").AddComponent<Light>();
    scene->world->RunFrame();
    auto dataSet = tracking.CreateDataSet();
    const std::string path = BuildDataSet(pages);
    if (path.empty() || !dataSet->Load(path, tracking::StorageType::Absolute) || !tracking.ActivateDataSet(dataSet)) {
        state.SkipWithError("the bench dataset did not load");
        return nullptr;
    }
    tracking::TrackableBehaviour* page = tracking.States().GetTrackableBehaviours().front();
    AddModel(page->transform());
    if (!AddScreenUi()) {
        state.SkipWithError("the screen UI did not load");
        return nullptr;
    }
    if (!scene->camera->ShowPage(page->TrackableName(), 0.25, 15, error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    if (!scene->world->RunUntil([&] { return page->CurrentStatus() == tracking::TrackingStatus::TRACKED; }, 2)) {
        state.SkipWithError("the page was not tracked");
        return nullptr;
    }
    tracking.SetLockstep(false);  // from here on no frame waits for the tracker, as in the app
    return scene;
}

void BM_ARFrame(benchmark::State& state) {
    auto scene = MakeScene(state, static_cast<int>(state.range(0)));
    if (!scene) return;
    auto& rendering = scene->world->System<RenderSystem>();
    const auto& picture = *scene->world->System<tracking::TrackingSystem>().Background().Texture();
    const std::uint64_t uploadsBefore = picture.uploads();
    double frameMs = 0, drawMs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        scene->world->RunFrame();
        glFinish();
        const double frame = MillisecondsSince(start);
        start = Clock::now();
        rendering.Render();  // the same image again: the renderer's own share
        glFinish();
        const double draw = MillisecondsSince(start);
        frameMs += frame, drawMs += draw;
        state.SetIterationTime(frame / 1000);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["draw_ms"] = drawMs / n;
    state.counters["beside_draw_ms"] = (frameMs - drawMs) / n;
    state.counters["new_pictures"] = static_cast<double>(picture.uploads() - uploadsBefore) / n;
    state.SetLabel(std::to_string(state.range(0)) +
                   "-page dataset, 640x480 pictures, offscreen 540x960; goal beside_draw_ms <= 4");
}
// A small book, and one of 260 pages (as many target objects) to show the cost does not grow with it.
BENCHMARK(BM_ARFrame)->Arg(3)->Arg(260)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// Handing one 640 x 480 RGB picture to the camera's texture and uploading it in place.
void BM_CameraPictureUpload(benchmark::State& state) {
    RegisterEngineComponents(TypeRegistry::Global());
    World world(std::make_unique<VirtualClock>());
    std::string error;
    if (!world.System<RenderSystem>().StartOffscreen({540, 960}, &error))
        return state.SkipWithError(("no offscreen context: " + error).c_str());
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(640 * 480 * 3, 128);
    StreamTexture texture;
    for (auto _ : state) {
        texture.SetPixels(640, 480, 3, std::shared_ptr<const std::uint8_t>(bytes, bytes->data()));
        texture.GpuTexture();
        glFinish();
    }
    state.SetLabel("640x480 RGB");
}
BENCHMARK(BM_CameraPictureUpload)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
