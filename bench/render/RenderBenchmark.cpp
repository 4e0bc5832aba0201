// Frame times of drawing: headless (nothing drawn) and into a 540 x 960
// offscreen image (Mesa's software renderer here), with many textured meshes,
// live particles, a full shelf of book covers with titles, and text layout.
// The phone-sized figures (1080 x 1920) wait for the drawing to finish; run them
// with LP_NUM_THREADS=1 for the software renderer's one-thread figures (the
// label says which).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include <epoxy/gl.h>

#include "platform/engine/SceneDocument.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/text/RichTextBlock.h"
#include "platform/text/TextComponents.h"

using namespace engine;

namespace {

// A world with a camera; offscreen when asked (the benchmark is skipped when
// no offscreen context can be made).
constexpr glm::ivec2 kSmall{540, 960}, kPhone{1080, 1920};

std::unique_ptr<World> MakeWorld(benchmark::State& state, bool offscreen, glm::ivec2 size = kSmall) {
    RegisterEngineComponents(TypeRegistry::Global());
    text::RegisterTextComponents(TypeRegistry::Global());
    auto world = std::make_unique<World>(std::make_unique<VirtualClock>());
    if (offscreen) {
        std::string error;
        if (!world->System<RenderSystem>().StartOffscreen(size, &error)) {
            state.SkipWithError(("no offscreen context: " + error).c_str());
            return nullptr;
        }
    }
    auto& camera = CreateObject("Camera");
    camera.transform().SetPosition({0, 0, -30});
    camera.AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    CreateObject("Sun").AddComponent<Light>();
    return world;
}

void AddTexturedMeshes(int count) {
    auto picture = std::make_shared<Texture2D>(64, 64, Color::White());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) picture->SetPixel(x, y, ((x / 8 + y / 8) % 2) ? Color::Red() : Color::White());
    auto material = std::make_shared<Material>("Standard");
    material->SetMainTexture(picture);
    auto cube = Mesh::Cube();
    for (int i = 0; i < count; ++i) {
        auto& o = CreateObject("Box");
        o.transform().SetPosition({(i % 40 - 20) * 0.8f, (i / 40 - 12) * 1.4f, 0});
        o.transform().SetEulerAngles({i * 7.0f, i * 13.0f, 0});
        o.AddComponent<MeshFilter>()->sharedMesh = cube;
        o.AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
}

void RunFrames(benchmark::State& state, World& world) {
    world.RunFrame();
    for (auto _ : state) world.RunFrame();
}

// Frames timed until the GPU has finished drawing them.
void RunFinishedFrames(benchmark::State& state, World& world) {
    world.RunFrame();
    glFinish();
    for (auto _ : state) {
        world.RunFrame();
        glFinish();
    }
}

std::string PhoneLabel() {
    const char* threads = std::getenv("LP_NUM_THREADS");
    return std::string("offscreen 1080x1920, finished, ") + (threads ? threads : "all") + " renderer threads";
}

void BM_Frame1000TexturedMeshes(benchmark::State& state) {
    auto world = MakeWorld(state, state.range(0) != 0);
    if (!world) return;
    AddTexturedMeshes(1000);
    RunFrames(state, *world);
    state.SetLabel(state.range(0) ? "offscreen 540x960" : "headless");
}
BENCHMARK(BM_Frame1000TexturedMeshes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same with the sun casting soft shadows: one more pass of every mesh.
void BM_Frame1000MeshesWithShadows(benchmark::State& state) {
    auto world = MakeWorld(state, true);
    if (!world) return;
    AddTexturedMeshes(1000);
    for (Light* light : world->System<RenderSystem>().lights()) light->shadows = LightShadows::Soft;
    RunFrames(state, *world);
    state.SetLabel("offscreen 540x960");
}
BENCHMARK(BM_Frame1000MeshesWithShadows)->Unit(benchmark::kMillisecond);

void BM_Frame2000Particles(benchmark::State& state) {
    auto world = MakeWorld(state, state.range(0) != 0);
    if (!world) return;
    auto* effect = CreateObject("Effect").AddComponent<ParticleSystem>();
    effect->settings.maxParticles = 2000;
    effect->settings.startLifetime = 1e9f;  // all 2,000 live through every iteration
    effect->settings.startSize = 0.5f;
    effect->settings.shape.shapeType = ParticleShapeType::Sphere;
    effect->settings.shape.radius = 8;
    effect->settings.startSpeed = 0.1f;
    effect->Emit(2000);
    RunFrames(state, *world);
    state.SetLabel(std::string(state.range(0) ? "offscreen 540x960" : "headless") + ", " +
                   std::to_string(effect->particleCount()) + " particles");
}
BENCHMARK(BM_Frame2000Particles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A full shelf: forty cover pictures with a two-line rich-text title under each,
// in a grid on a screen canvas of 540 x 960, as the bookshelf screen holds them.
bool LoadShelfOf40Books() {
    Json shelf = Json::parse(R"({"objects": [{"name": "Shelf",
        "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
        "children": [{"name": "Grid",
          "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                         {"type": "GridLayoutGroup", "fields": {"cellSize": [96, 130], "spacing": [10, 50],
                                                                "constraint": 1, "constraintCount": 5}}],
          "children": []}]}]})");
    const Json book = Json::parse(R"({"name": "Book",
        "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"color": "#3366CC"}}],
        "children": [{"name": "Title",
          "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1],
                                                              "sizeDelta": [0, 40]}},
                         {"type": "RichTextLabel", "fields": {"fontSize": 14, "alignment": 1}}]}]})");
    Json& books = shelf["objects"][0]["children"][0]["children"];
    for (int i = 0; i < 40; ++i) {
        Json b = book;
        b["children"][0]["components"][1]["fields"]["text"] = "<b>Science " + std::to_string(i + 1) + "</b>\nLearner's Material";
        books.push_back(std::move(b));
    }
    return LoadSceneDocument(shelf, "Shelf") != nullptr;
}

void BM_FrameShelfOf40Books(benchmark::State& state) {
    auto world = MakeWorld(state, state.range(0) != 0);
    if (!world) return;
    if (!LoadShelfOf40Books()) return state.SkipWithError("the shelf document did not load");
    RunFrames(state, *world);
    state.SetLabel(state.range(0) ? "offscreen 540x960" : "headless");
}
BENCHMARK(BM_FrameShelfOf40Books)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PhoneFrameShelfOf40Books(benchmark::State& state) {
    auto world = MakeWorld(state, true, kPhone);
    if (!world) return;
    if (!LoadShelfOf40Books()) return state.SkipWithError("the shelf document did not load");
    RunFinishedFrames(state, *world);
    state.SetLabel(PhoneLabel());
}
BENCHMARK(BM_PhoneFrameShelfOf40Books)->Unit(benchmark::kMillisecond);

// The AR view with one recognised page: the camera picture behind, the page's
// lesson (a model of textured parts, pictures and a title standing on the page,
// with parts of the lesson beyond the picture's edges and behind the camera),
// and the view's screen controls over it.
bool LoadLessonPage() {
    auto picture = std::make_shared<Texture2D>(1080, 1920, Color(0.4f, 0.45f, 0.5f, 1));
    World::Current().System<RenderSystem>();
    Camera* camera = nullptr;
    for (Camera* c : Camera::allCameras()) camera = c;
    camera->backgroundTexture = picture;
    camera->fieldOfView = 45;
    camera->transform().SetPosition({0, 0, -3});
    AddTexturedMeshes(240);  // the lesson's parts: 60 on the page, the rest around it out of sight
    int part = 0;
    for (const auto& o : World::Current().objects()) {
        if (o->name != "Box") continue;
        const int k = part++;
        const float around = static_cast<float>(k) * 0.035f;
        o->transform().SetPosition(k < 60 ? Vector3((k % 10 - 4.5f) * 0.12f, (k / 10 - 3) * 0.15f, 0)
                                          : Vector3(std::cos(around) * 4, std::sin(around) * 4, k % 2 ? 0 : -6));
        o->transform().SetLocalScale(Vector3(0.08f));
    }
    Json view = Json::parse(R"({"objects": [{"name": "Page", "children": [
        {"name": "Title", "transform": {"position": [0, 1.2, 0]},
         "components": [{"type": "RichTextLabel3D", "fields": {"text": "The <color=yellow><b>water cycle</b></color>",
                                                               "fontSize": 3, "alignment": 4}}]}]},
      {"name": "Controls", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
       "children": []}]})");
    const Json button = Json::parse(R"({"name": "Button",
        "components": [{"type": "RectTransform", "fields": {"sizeDelta": [160, 160]}}, {"type": "Image", "fields": {"color": "#FFFFFFCC"}}],
        "children": [{"name": "Label", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [160, 40]}},
                                                      {"type": "Text", "fields": {"text": "Replay", "fontSize": 24}}]}]})");
    for (int i = 0; i < 12; ++i) {
        Json b = button;
        b["components"][0]["fields"]["anchoredPosition"] = {120 + (i % 6) * 170, 120 + (i / 6) * 1680};
        view["objects"][1]["children"].push_back(std::move(b));
    }
    return LoadSceneDocument(view, "Lesson") != nullptr;
}

void BM_PhoneFrameARLessonPage(benchmark::State& state) {
    auto world = MakeWorld(state, true, kPhone);
    if (!world) return;
    if (!LoadLessonPage()) return state.SkipWithError("the lesson page did not load");
    RunFinishedFrames(state, *world);
    state.SetLabel(PhoneLabel() + ", " + std::to_string(Graphics::drawCalls()) + " draw calls so far");
}
BENCHMARK(BM_PhoneFrameARLessonPage)->Unit(benchmark::kMillisecond);

void BM_RichTextLayout(benchmark::State& state) {
    text::RichTextBlock block;
    if (!block.font()) return state.SkipWithError("no system font");
    const std::string lesson =
        "A <color=yellow><b>steam engine</b></color> uses external heat to generate work. Tap the pump to start.\n"
        "High-pressure steam turns the fans inside the <color=yellow><b>turbine</b></color>, generating electricity.";
    TextLayoutSettings s;
    s.boxSize = {400, 200};
    s.enableAutoSizing = true;
    s.fontSizeMin = 10;
    s.fontSizeMax = 40;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;  // a changed text each time, so every layout is built anew
        block.SetText(flip ? lesson : lesson + "!");
        benchmark::DoNotOptimize(block.Layout().glyphs.size());
    }
}
BENCHMARK(BM_RichTextLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
