// Frame times of drawing: headless (nothing drawn) and into a 540 x 960
// offscreen image (Mesa's software renderer here), with many textured meshes,
// live particles, a full shelf of book covers with titles, and text layout.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/SceneDocument.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Camera.h"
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
std::unique_ptr<World> MakeWorld(benchmark::State& state, bool offscreen) {
    RegisterEngineComponents(TypeRegistry::Global());
    auto world = std::make_unique<World>(std::make_unique<VirtualClock>());
    if (offscreen) {
        std::string error;
        if (!world->System<RenderSystem>().StartOffscreen({540, 960}, &error)) {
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
void BM_FrameShelfOf40Books(benchmark::State& state) {
    auto world = MakeWorld(state, state.range(0) != 0);
    if (!world) return;
    text::RegisterTextComponents(TypeRegistry::Global());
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
    if (!LoadSceneDocument(shelf, "Shelf")) return state.SkipWithError("the shelf document did not load");
    RunFrames(state, *world);
    state.SetLabel(state.range(0) ? "offscreen 540x960" : "headless");
}
BENCHMARK(BM_FrameShelfOf40Books)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
